#pragma once

#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <string>

// A sticker on a nail or on the face. The owner makes it movable, zoomable and turnable and wires its
// callbacks; the sticker itself remembers where and when the last touch on it began, and clones
// itself with its picture, look, properties and children. Render thread only.
class DecorSprite : public KXSprite {
public:
    static constexpr float FADE_OUT = 0.5f;

    // The picture with premultiplied alpha; null when it cannot be loaded.
    static DecorSprite* create(const std::string& file);
    // Without a picture.
    static DecorSprite* create();

    // A sticker with the same texture (none when this one has none), file name, properties, opacity,
    // colour, blend and children.
    KXBase* clone(bool all, bool others) override;
    // Records the touch start, then answers as the base does.
    bool doEventTouchAble(engine::Node* node, KXTouchEvent* event) override;

    // Fades out and leaves its parent.
    void PlayBezierAction();

    const engine::Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
    std::int64_t getTouchBeganTime() const { return m_touchBeganTime; }

protected:
    DecorSprite() = default;

    engine::Vec2 m_touchBeganPosition = engine::Vec2::ZERO;
    std::int64_t m_touchBeganTime = 0;
};
