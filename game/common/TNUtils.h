#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class CallFunc;
class Node;
class ParticleSystemQuad;
class RenderTexture;
} // namespace engine

// Static node, geometry and utility services. Each section is implemented in the file named beside it.
class TNUtils {
public:
    TNUtils() = delete;

    // --- Utility services (TNUtils.cpp) ---

    // Per-key throttle with its own table: the first call of a key passes; later ones pass when more than
    // intervalMs have gone by since the last call that passed, or when the clock has gone back.
    static bool canClick(const char* key, std::int64_t intervalMs);
    // Plays a voice unless the last one still plays or the "play_voice" gap (seconds, from 0.01) refuses;
    // false also for a key the sound table lacks.
    static bool playVoice(const std::string& key, float delay = 0.0f, float gap = 0.0f);
    // "particles/" + name + ".plist" (either part added only when missing), self-removing, at the centre of
    // the parent's content; null for a null name or parent or a file that cannot be read.
    static engine::ParticleSystemQuad* playParticle(const char* name, engine::Node* parent, int z);
    // Plays the names in turn on successive calls with the same names (at z 200).
    static engine::ParticleSystemQuad* orderPlayParticle(engine::Node* parent, int count, ...);
    // Shows (restarting) or hides (stopping) the particle systems among the node's children.
    static void setIsParticlesInNodeVisible(engine::Node* node, bool visible);
    // Runs the action on the node after delay seconds.
    static void delayExecuteWithNode(engine::Node* node, float delay, engine::CallFunc* action);
    // A white curtain over the running scene: it closes after delay, first runs, it opens again, second runs.
    static void changeScene(const std::function<void()>& first, const std::function<void()>& second, float delay);
    // Writes the texture's picture to "temp_photo.png" in the temporary folder and hands it to the album;
    // nothing when the Java side names no folder or the file cannot be written.
    static void saveRenderPhotoToAlbum(engine::RenderTexture* texture);
    // from .. to (both included) in random order; empty when to < from.
    static std::vector<int> getShuffleVector(int from, int to);
    // The pieces cut at every separator, empty pieces kept; an empty text gives no piece.
    static std::vector<std::string> split(const std::string& text, const char* separator);
    static bool isHdDevice();

    // The click table and the last voice (tests reset them).
    static std::map<std::string, std::int64_t> s_clickTimes;
    static std::string s_lastVoice;
    static std::map<std::string, int> s_particleOrder;

    // --- Node and geometry helpers (TNUtilsNodes.cpp) ---
};
