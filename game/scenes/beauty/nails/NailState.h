#pragma once

// What a nail of the salon's hand is doing.
enum NailState {
    NailState_Idle = 0,      // a tap selects it
    NailState_Color = 1,     // colour painting; the colour render follows the brush
    NailState_Pattern = 2,   // the pattern render is redrawn every frame
    NailState_Decor = 3,     // stickers
    NailState_Other = 4,     // another nail is selected; taps are ignored
};
