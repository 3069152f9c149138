#pragma once

// What a thought bubble stands for to the character that owns it; the bubble itself reads no value.
enum BubbleType {
    BUBBLE_TYPE_NONE = 0,
};
