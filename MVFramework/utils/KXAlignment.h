#pragma once

// How a design coordinate becomes a device pixel for a view the Java side places over the game, with s the
// view's scale of the axis and o the viewport's origin on it (pixels).
enum KXAlignment : int {
    KX_ALIGNMENT_SCREEN = 0,    // s * v + o: the true position on the screen
    KX_ALIGNMENT_NEAR_EDGE = 1, // s * v: the same distance from the left or bottom edge of the visible area
    KX_ALIGNMENT_FAR_EDGE = 2,  // s * v + 2 * o: the same distance from the right or top edge
};
