#include "game/scenes/beauty/dress/P002.h"

// Built without the guest switcher: the icons stay as the layout has them.
void P002::showModelChangeUI() {}
