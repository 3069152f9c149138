#pragma once

// Where an interstitial is asked for; sent to the Java side in decimal. The game passes values of its own
// besides these.
enum KXChartboostLocation : int {
    KX_CHARTBOOST_LOCATION_STARTUP = 1, // application start and the play button
    KX_CHARTBOOST_LOCATION_RESUME = 2,  // return to the foreground
};
