#pragma once

#include "MVFramework/bridge/AndroidPermission.h"
#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/utils/KXUtilsTimer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/image/Image.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What KXUtils keeps between calls, in one place. Only KXUtils' own sources (and tests) include this.
struct KXUtilsState {
    // Capture: set while a capture renders its node; frame size and offset stay until the next capture.
    bool m_isCaptureScreen = false;
    bool m_isCaptureScreenFrameSize = false;
    engine::Vec2 m_isCaptureScreenOffset = engine::Vec2::ZERO;

    // Click throttle: the last time each key passed.
    std::map<std::string, std::int64_t> m_canClickLastTimeMap;

    // The one render-thread timer, made on first use.
    engine::RefPtr<KXUtilsTimer> m_utilsTimer;

    // Java side. The pending answer is the latest unhandled one, kept until the callback has run.
    KXUtils::ActionCallback m_actionCallback;
    int m_lastActionCallbackType = -1;
    int m_resultType = 0;
    int m_resultCode = 0;
    std::string m_resultText;
    bool m_hasPendingResult = false;
    // The scene that was running when the callback was stored.
    const void* m_actionCallbackScene = nullptr;
    // The permissions last asked for (the answer reports them).
    std::vector<AndroidPermission> m_permissionListCache;

    // Start-up and device answers.
    bool m_started = false;
    std::string m_deviceType;
    std::string m_platformStoreName;
    std::string m_mervoChannel;
    int m_isIPhone5 = -2;                 // -2 undecided, else the comparison (0: equal)
    int m_isLowPerformanceDevice = -2;    // -2 undecided, 0 no, 1 yes
    int m_isIosLowPerformanceDevice = -1; // -1 undecided, 0 no, 1 yes

    // Advertising.
    bool m_adsDisabled = false;
    int m_adsLastPosY = -1;
    int m_chartboostCounter = 0;

    // The last screenshot: a rendered picture, or the name of a picture file.
    engine::RefPtr<engine::Image> m_lastScreenShotImage;
    std::string m_lastScreenShotFileName;

    // Sound: the music, the mute switches (-1 not read yet), the effect registry, the fade keys.
    int m_bgMusicEffectId = -1;
    std::string m_currentBGMusic;
    float m_bgMusicVolume = 1.0f;
    bool m_bgMusicIsPlaying = false;
    int m_bgMusicMute = -1;
    int m_effectMute = -1;
    std::vector<std::string> m_effectKeyVector;
    std::vector<std::string> m_effectVector;
    bool m_volume0Mute = true;
    int m_effectFadeCount = 0;
};

// The one instance.
KXUtilsState& kxUtilsState();
