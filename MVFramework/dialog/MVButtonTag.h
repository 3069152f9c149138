#pragma once

// Node tags of the buttons that toolbars, the pop-up menu, the dialog kit and the scenes share.
enum MVButtonTag_e {
    // The pop-up menu's default main (toggle) button.
    MV_TAG_MENU = 3101,
    // A toolbar's music button: a click flips the mute switches; its picture follows the music switch.
    MV_TAG_MUSIC = 3102,
    // First target of a toolbar's back key; first button the modal dialog's back key presses.
    MV_TAG_BACK = 3103,
    // Third target of a toolbar's back key; second of the modal dialog; the snapshot viewer's close button.
    MV_TAG_CLOSE = 3104,
    // Second target of a toolbar's back key.
    MV_TAG_HOME = 3105,
};
