#pragma once

// The hint animations of TipArrowSprite.
enum MVAniTypeArrow {
    MVAniTypeArrowPoke = 0,
    MVAniTypeArrowPulse = 1,
    MVAniTypeArrowSlide = 2,
    MVAniTypeArrowTurn = 3,
    MVAniTypeArrowJump = 4,
};
