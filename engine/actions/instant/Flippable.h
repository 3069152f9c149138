#pragma once

namespace engine {

// Implemented by nodes that can be mirrored (sprites); FlipX and FlipY act on targets that have it.
class Flippable {
public:
    virtual ~Flippable() = default;

    virtual void setFlippedX(bool flipped) = 0;
    virtual void setFlippedY(bool flipped) = 0;
    virtual bool isFlippedX() const = 0;
    virtual bool isFlippedY() const = 0;
};

} // namespace engine
