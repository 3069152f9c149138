#pragma once

#include "game/common/GameNumber.h"
#include "game/common/helpers/CommonAds.h"
#include "game/common/nodes/CommonVisibleArea.h"
#include "game/common/sound/CommonSound.h"

#include <string>

// Game-wide services: the sound controller (sound/CommonSound.h), the visible area
// (nodes/CommonVisibleArea.h), the advertising wrappers (helpers/CommonAds.h), and here the scene names and
// the rating prompts. The rooms of game/common include the part they use; the floors above include this.
namespace Common {

// The scene's name; "P" and the number in three digits when it has none.
std::string getGameName(GameNumber number);
// The number of a scene name, else the digits after its first character (0 without any).
GameNumber getGameNumber(const std::string& name);

bool isIphoneX();

// The store's rating prompt, once per install ("first_rate_show").
void showFirstTimeRate();
// Opens the store page outside the app.
void directJumpRate();

} // namespace Common
