#pragma once

namespace engine {
class Node;
} // namespace engine

// What the hand asks of the nail salon scene, which holds it two levels up (hand, layout, scene).
class HandHost {
public:
    virtual ~HandHost() = default;
    virtual void setStarNumWhenMakeNail(int stars) = 0;
    virtual void SoundFor() = 0;
    virtual void SoundStop() = 0;
    virtual void showButtonNext() = 0;
    // Throws the wrist's bracelets into the bin.
    virtual void onClickBandrecycle(engine::Node* bin) = 0;
    // Set while a handler has stopped the idle voice.
    bool m_idleVoiceStopped = false;
};
