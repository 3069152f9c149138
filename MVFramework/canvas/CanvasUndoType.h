#pragma once

// What changed on a canvas's undo stack.
enum CanvasUndoType {
    // Cleared, with notification.
    CANVAS_UNDO_CLEAR = 0,
    // A snapshot was pushed.
    CANVAS_UNDO_PUSH = 1,
    // The newest snapshot was restored and removed.
    CANVAS_UNDO_RESTORE = 2,
    // A snapshot was pushed after the oldest was dropped at the limit.
    CANVAS_UNDO_PUSH_DROPPED_OLDEST = 3,
};
