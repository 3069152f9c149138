#pragma once

#include <string>

// The play record of one sound key of MVAudioControllerT.
struct ConParam {
    // The audio id of the last start.
    int effectId = -1;
    // Seconds left to play; > 0 stops the sound when it runs out.
    float duration = 0.0f;
    // Seconds left before the start.
    float delay = 0.0f;
    // The effect key the file is registered under (its name without folder and extension).
    std::string fileName = "none";
    // A paused record is not advanced by the tick.
    bool paused = false;
    bool loop = true;
    // State_e
    int state = 0;
    float volume = 1.0f;

    enum State_e {
        State_New = 0,
        State_Waiting = 1,
        State_Timed = 2,
        State_Done = 3,
    };
};
