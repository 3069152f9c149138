#pragma once

#include "game/common/GameNumber.h"

#include "MVFramework/bridge/KXChartboostLocation.h"
#include "engine/base/Size.h"

// The advertising wrappers, part of the Common facade (defined with it in CommonServices.cpp).
namespace Common {

// The banner at the top (vertical code -1) or at the bottom (-2).
void showAds(bool top);
// The banner again at the last vertical code used.
void showAds();
engine::Size getAdsSize();
void showChartBoost(KXChartboostLocation location, bool force, bool force2);
void showChartBoostOnPlayButton(bool flag);
void showHuaweiSignInButton();
void hideHuaweiSignInButton();
// True for the mini-game scenes 1 to 6.
bool isNeedShowCharboost(GameNumber number);

} // namespace Common
