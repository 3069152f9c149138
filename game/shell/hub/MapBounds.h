#pragma once

#include "engine/base/Vec2.h"

// The content's box in the viewport's space: its edges, with the current zoom.
struct MapBox {
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
};

// The viewport's limits as pure functions. W and H are the view's size, mx and my how far the map's
// edges stand outside the view's edges at rest (the rest band); the hard bounds keep the view covered.
struct MapBounds {
    float width = 0;
    float height = 0;
    float marginX = 0;
    float marginY = 0;

    // Half of the zoomed size's excess over the view, limited to 0 … border.
    static float margin(float scaledSize, float viewSize, float border);
    // The zoom applied for a requested value: raised to the minimum, then lowered to the maximum.
    static float clampZoom(float minimum, float maximum, float current);
    // A swipe of t ms that moved (ox, oy) throws the map.
    static bool isFling(long long ms, float ox, float oy);

    // A drag step: damped near the rest band like a rubber band, then kept within the hard bounds.
    engine::Vec2 dragStep(const MapBox& box, engine::Vec2 delta) const;
    // The move that brings a released map back into its rest band (0 on an axis already in it).
    engine::Vec2 snapBack(const MapBox& box) const;
    // The throw of a fling: 100 ms at the swipe's average speed, stopped at the rest band where it
    // would uncover the view.
    engine::Vec2 flingOffset(const MapBox& box, engine::Vec2 offset, long long ms) const;
    // A scripted scroll's offset, limited to the rest band.
    engine::Vec2 limitScroll(const MapBox& box, engine::Vec2 offset) const;
};
