#pragma once

#include "engine/render/TrianglesCommand.h"
#include "engine/render/V3F_C4B_T2F.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace engine {

class Sprite;

// Shows part of a sprite by a percentage (0 … 100).
//  - Radial: a sweep about the midpoint, clockwise from twelve o'clock (anticlockwise when reversed).
//  - Bar: a rectangle that grows from the midpoint. The bar change rate says how much each axis takes
//    part: (1, 0) grows in x only, (0, 1) in y only; the midpoint says where growth starts, so midpoint
//    (0, 0) with rate (0, 1) fills from the bottom and (1, 0) with rate (1, 0) from the right.
// The sprite is not a child; its texture, frame, colour, opacity, program and blend function are
// used. The content size is the sprite's. The timer's own colour and opacity tint the sprite's.
class ProgressTimer : public Node {
public:
    enum class Type_e { RADIAL, BAR };

    // Null with a log line for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    Type_e getType() const { return m_type; }
    void setType(Type_e type);
    float getPercentage() const { return m_percentage; }
    // Clamped to 0 … 100.
    void setPercentage(float percentage);
    Sprite* getSprite() const { return m_sprite; }
    void setSprite(Sprite* sprite);
    // Both clamped to 0 … 1 on each axis.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return m_reverseDirection; }

    // The shown part as triangles in the node's space (rebuilt when needed).
    const std::vector<V3F_C4B_T2F>& getVertices();
    const std::vector<std::uint16_t>& getIndices();

    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

protected:
    ProgressTimer() = default;
    void rebuild();
    // A point of the sprite's content, in 0 … 1 on each axis, as a vertex.
    V3F_C4B_T2F vertexAt(float u, float v) const;
    void buildBar();
    void buildRadial();
    void applyColour();

    Sprite* m_sprite = nullptr;
    Type_e m_type = Type_e::RADIAL;
    float m_percentage = 0.0f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
    bool m_reverseDirection = false;
    bool m_dirty = true;
    std::vector<V3F_C4B_T2F> m_vertices;
    std::vector<std::uint16_t> m_indices;
    TrianglesCommand m_command;
};

} // namespace engine
