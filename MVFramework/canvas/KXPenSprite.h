#pragma once

#include "engine/scene/Sprite.h"

namespace engine {
class Texture2D;
} // namespace engine

// One brush stamp. In the canvas's queued mode it draws as an ordinary sprite (a queued quad); in
// immediate mode it draws its quad at once into the bound target, with the transform-applying program.
class KXPenSprite : public engine::Sprite {
public:
    // Null when the picture cannot be loaded.
    static KXPenSprite* create(const char* file);
    static KXPenSprite* createWithTexture(engine::Texture2D* texture);

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t flags) override;

protected:
    KXPenSprite() = default;
    // The full-transform program for immediate drawing.
    void useImmediateProgram();
    void drawNow(engine::Renderer* renderer, const engine::Mat4& transform);
};
