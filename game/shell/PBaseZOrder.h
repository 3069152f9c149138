#pragma once

// Z-orders of the scene base's layers and of what scenes put above them.
namespace PBaseZOrder {
constexpr int SCENE_JSON = 0;
constexpr int TIP_LAYER = 999;
constexpr int TOP_LAYER = 1000;
constexpr int BOTTOM_LAYER = 1000;
constexpr int TOUCH_BLOCK = 1999;
constexpr int AD_BANNER = 8000;
constexpr int SNAPSHOT_LAYER = 9000;
constexpr int CONTEST_TIP = 9010;
constexpr int IDLE_WATCHER = 11000;
constexpr int PHOTO_BUTTONS = 999999;
// The star reward above everything: the top layer's z-order + 99999.
constexpr int STARS = TOP_LAYER + 99999;
} // namespace PBaseZOrder

// Tags of the scene base's running actions.
namespace PBaseActionTag {
constexpr int COMMON_BUTTON = 32146;
constexpr int BANNER_CHECK = 2547;
constexpr int BANNER_MOVE = 2548;
} // namespace PBaseActionTag
