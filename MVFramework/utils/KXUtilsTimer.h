#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <string>

// The scheduler target under which KXUtils runs its deferred work on the render thread.
class KXUtilsTimer : public engine::Ref {
public:
    static KXUtilsTimer* create();
    ~KXUtilsTimer() override;

    // Runs fn once after delay seconds, under its own key "_utilsTimer<n>", so pending calls never replace
    // each other.
    void execute(float delay, const std::function<void(float)>& fn);
    // The same on the one timer object, made when it does not exist yet.
    static void delayExecute(float delay, const std::function<void(float)>& fn);

    // Schedules onTimer for the next frame; scheduling again before it ran leaves one run.
    void start();
    // Hands the pending answer of the Java side to the stored callback.
    void onTimer(float dt);

    static int s_utilsTimerCount;
    static const char* const START_KEY;

private:
    KXUtilsTimer() = default;
};
