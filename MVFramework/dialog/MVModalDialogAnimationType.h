#pragma once

// How a modal dialog's content opens and closes; subclasses add their own values.
enum MVModalDialogAnimationType {
    MV_DIALOG_ANIMATION_NONE = 0,
    // Grows past its size, shrinks below it and settles.
    MV_DIALOG_ANIMATION_POP = 1,
    // Eases back out from half its size.
    MV_DIALOG_ANIMATION_EASE_BACK = 2,
};
