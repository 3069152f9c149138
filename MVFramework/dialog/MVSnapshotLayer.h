#pragma once

#include "MVFramework/base/KXBase.h"
#include "MVFramework/layer/KXLayer.h"

#include <vector>

namespace engine {
class Sprite;
class Texture2D;
} // namespace engine

class KXButton;

// A freshly taken screenshot (or a picture file) shown as a framed photo over the whole window: the
// frame "snapshotBg.png" sized to the visible area and to the photo's shape, the photo in it, a close
// button (tag MV_TAG_CLOSE) in the frame's corner, a row of action buttons under the photo and an
// optional camera flash ("snapshotEffect.png") after which the controls come back. While shown the layer
// takes every touch; the back key and the close button hide it. Click handlers get a null touch event
// when the click comes from the back key. Render thread only.
class MVSnapshotLayer : public KXLayer {
public:
    static constexpr const char* FRAME_FILE = "snapshotBg.png";
    static constexpr const char* FLASH_FILE = "snapshotEffect.png";
    static constexpr int FRAME_Z_ORDER = 0;
    static constexpr int PHOTO_Z_ORDER = 1;
    static constexpr int BUTTON_Z_ORDER = 2;
    static constexpr int FLASH_Z_ORDER = 10010;

    // Full-window and hidden; null when the layer cannot be made.
    static MVSnapshotLayer* create(TouchCallback onButtonClick);

    using KXLayer::init;
    virtual bool init(TouchCallback onButtonClick);

    // A button disabled until the controls show; tag MV_TAG_CLOSE makes it the close button. Placed at
    // (x, y) when either is not 0, else by show. Null (with a log line) when it cannot be made.
    KXButton* addButton(const char* file, int tag, float scale, float x, float y, const char* selectedSuffix,
                        const char* selectedSuffix2, int touchPriority);
    void setOnButtonClick(TouchCallback callback) { m_onButtonClick = std::move(callback); }

    // Lays the photo out and shows it; a null texture changes nothing.
    void show(engine::Texture2D* texture, bool flash);
    // Captures node clipped to rect (an empty rect: the whole window) and shows it.
    void snapShow(engine::Node* node, const engine::Rect& rect, bool flash, bool inPixels);
    void snapShow(engine::Node* node, bool flash, bool inPixels);
    void snapShow(const char* file, bool flash);
    // With notify the close button's click is reported (null event) when there is one.
    void hide(bool notify);
    // The controls shown and enabled, or hidden and disabled; buttons the caller hid before the first
    // entry stay hidden.
    void setControlVisibleEnabled(bool on);
    // The close button hides the viewer first; every click then goes to the callback.
    virtual void onButtonClick(engine::Node* node, KXTouchEvent* event);

    void setScaleToWidth(float scale) { m_scaleToWidth = scale; }
    void setScaleToHeight(float scale) { m_scaleToHeight = scale; }
    float getScaleToWidth() const { return m_scaleToWidth; }
    float getScaleToHeight() const { return m_scaleToHeight; }
    engine::Sprite* getSnapshotSprite() const { return m_snapshotSprite; }
    engine::Sprite* getFrameSprite() const { return m_frameSprite; }
    engine::Sprite* getFlashSprite() const { return m_flashSprite; }
    KXButton* getCloseButton() const { return m_closeButton; }
    const std::vector<KXButton*>& getButtons() const { return m_buttons; }

    void onEnter() override;

protected:
    MVSnapshotLayer() = default;
    void layOut(engine::Texture2D* texture);
    void playCameraEffect();
    void onCameraEffectEnded() { setControlVisibleEnabled(true); }

    float m_scaleToWidth = 1.0f;
    float m_scaleToHeight = 1.0f;
    bool m_firstEnter = true;
    engine::Sprite* m_snapshotSprite = nullptr;
    engine::Sprite* m_flashSprite = nullptr;
    engine::Sprite* m_frameSprite = nullptr;
    KXButton* m_closeButton = nullptr;
    std::vector<KXButton*> m_buttons;
    TouchCallback m_onButtonClick;
};
