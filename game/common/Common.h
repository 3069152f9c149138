#pragma once

#include "game/common/GameNumber.h"
#include "game/common/MVAudioControllerT.h"
#include "game/config/SoundTemplate.h"

#include "MVFramework/bridge/KXChartboostLocation.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <map>
#include <string>
#include <vector>

// Game-wide services: the sound controller, the scene names, the visible area, the rating prompts and the
// advertising wrappers.
class Common {
public:
    Common() = delete;

    // The one sound controller; every scene plays its sounds by key through it.
    static MVAudioControllerT<SoundTemplate> sound;

    // The engine's visible area, inset on screens of the design's aspect (those with a notch).
    static engine::Vec2 getVisibleOrigin();
    static engine::Size getVisibleSize();
    // Whether the screen may have a notch (on by default); a desktop window has none, whatever its shape.
    static void setNotchInsetEnabled(bool enabled);
    static bool isNotchInsetEnabled();

    // The scene's name; "P" and the number in three digits when it has none.
    static std::string getGameName(GameNumber number);
    // The number of a scene name, else the digits after its first character (0 without any).
    static GameNumber getGameNumber(const std::string& name);

    static bool isIphoneX();

    // The store's rating prompt, once per install ("first_rate_show").
    static void showFirstTimeRate();
    // Opens the store page outside the app.
    static void directJumpRate();

    // Preloads every sound of the group "Common".
    static void loadCommonEffect();
    // The keys of the group "Common": every scene plays them, so a scene switch keeps them loaded.
    static std::vector<std::string> commonEffectKeys();

    // The banner at the top (vertical code -1) or at the bottom (-2).
    static void showAds(bool top);
    // The banner again at the last vertical code used.
    static void showAds();
    static engine::Size getAdsSize();
    static void showChartBoost(KXChartboostLocation location, bool force, bool force2);
    static void showChartBoostOnPlayButton(bool flag);
    static void showHuaweiSignInButton();
    static void hideHuaweiSignInButton();
    // True for the mini-game scenes 1 to 6.
    static bool isNeedShowCharboost(GameNumber number);

    // Stops the sound controller's tick; the application calls it before the director goes.
    static void shutdown();
};
