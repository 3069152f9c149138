#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/render/V3F_C4B_T2F.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/animation/TrackEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GLProgramState;

namespace skeleton {
class AnimationState;
class Atlas;
class Bone;
class Skeleton;
class SkeletonData;
class Slot;
class TrackEntry;
} // namespace skeleton

// Shows one animated skeleton. Every frame (once it is in a running scene) the animation state is
// advanced by dt times the node's time scale (negative plays backwards), applied, and the world
// transforms updated. Region and mesh attachments are drawn in the skeleton's draw order, tinted by
// the node's displayed colour and opacity, the skeleton's, the slot's and the attachment's colours,
// with premultiplied alpha and each slot's blend mode. The skeleton's space is the node's space
// (the anchor point and content size play no part).
class SkeletonNode : public Node {
public:
    // The program state the skeleton's triangles draw with (position, texture, colour by default).
    GLProgramState* getProgramState() const { return m_programState; }
    void setProgramState(GLProgramState* state);

    // Shares the data; the node retains it, the caller keeps its own reference (or cache entry).
    static SkeletonNode* createWithData(skeleton::SkeletonData* data);
    // Reads the JSON and the atlas itself (owning both); null with a log line when either fails.
    static SkeletonNode* createWithFile(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
    // Reads the JSON itself with an atlas it is given (retained).
    static SkeletonNode* createWithFile(const std::string& jsonFile, skeleton::Atlas* atlas, float scale = 1);
    ~SkeletonNode() override;

    virtual bool initWithData(skeleton::SkeletonData* data, bool ownsData);

    skeleton::Skeleton* getSkeleton() const { return m_skeleton.get(); }
    skeleton::AnimationState* getState() const { return m_state.get(); }
    skeleton::SkeletonData* getSkeletonData() const { return m_data; }
    // Whether the node read its skeleton data itself.
    bool ownsSkeletonData() const { return m_ownsData; }

    // Tracks (through the animation state).
    skeleton::TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    skeleton::TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    skeleton::TrackEntry* getCurrent(int track = 0) const;
    bool setMix(const std::string& from, const std::string& to, float duration);
    void clearTrack(int track = 0);
    void clearTracks();

    // Skeleton shortcuts.
    skeleton::Bone* findBone(const std::string& name) const;
    skeleton::Slot* findSlot(const std::string& name) const;
    bool setSkin(const std::string& name);
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Multiplies dt in update; negative plays backwards, 0 pauses.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // Called for every event of every track (start, interrupt, end, complete, dispose, custom).
    void setListener(skeleton::TrackListener listener) { m_listener = std::move(listener); }
    // Called at every completion (end of the animation or of a loop) with the track and the loop count.
    void setCompleteListener(std::function<void(int track, int loopCount)> listener) {
        m_completeListener = std::move(listener);
    }

    // Advances, applies and poses (also callable by hand, e.g. with 0 to pose at once).
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

    // Box around the shown region and mesh vertices in the node's space (zero when none).
    Rect getSkeletonBounds() const;
    // That box mapped into the parent's space.
    Rect getBoundingBox() const override;

protected:
    SkeletonNode();
    // Delivers a state event to the listeners; subclasses may extend it.
    virtual void onAnimationStateEvent(const skeleton::TrackEvent& event);

private:
    struct Batch {
        GLuint texture;
        BlendFunc blend;
        std::size_t vertexStart, vertexCount, indexStart, indexCount;
    };
    void buildBatches();

    skeleton::SkeletonData* m_data = nullptr;
    skeleton::Atlas* m_atlas = nullptr;
    bool m_ownsData = false;
    std::unique_ptr<skeleton::Skeleton> m_skeleton;
    std::unique_ptr<skeleton::AnimationState> m_state;
    float m_timeScale = 1;
    skeleton::TrackListener m_listener;
    std::function<void(int, int)> m_completeListener;

    GLProgramState* m_programState = nullptr;
    std::vector<V3F_C4B_T2F> m_vertices;
    std::vector<std::uint16_t> m_indices;
    mutable std::vector<float> m_scratch;
    std::vector<Batch> m_batches;
    std::vector<TrianglesCommand> m_commands;
};

} // namespace engine
