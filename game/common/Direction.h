#pragma once

// A side of the screen or of a node. Helpers that take a side treat any other value as the bottom.
enum _eDirection : int {
    DIRECTION_LEFT = 0,
    DIRECTION_RIGHT = 1,
    DIRECTION_TOP = 2,
    DIRECTION_BOTTOM = 3,
};
