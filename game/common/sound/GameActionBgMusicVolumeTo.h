#pragma once

#include "engine/actions/ActionInterval.h"

// Moves the background-music volume linearly from its value at the start to a target over the duration.
// The target node only carries the action.
class GameActionBgMusicVolumeTo : public engine::ActionInterval {
public:
    static GameActionBgMusicVolumeTo* create(float duration, float volume);
    bool initWithDuration(float duration, float volume);

    ~GameActionBgMusicVolumeTo() override = default;
    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;

    float getTargetVolume() const { return m_targetVolume; }
    float getStartVolume() const { return m_startVolume; }

protected:
    GameActionBgMusicVolumeTo() = default;

    float m_targetVolume = 0.0f;
    float m_startVolume = 0.0f;
};
