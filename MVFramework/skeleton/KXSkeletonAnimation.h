#pragma once

#include "MVFramework/base/KXBase.h"
#include "MVFramework/skeleton/BoneBinding.h"
#include "MVFramework/skeleton/ReplacedAttachment.h"
#include "MVFramework/skeleton/SlotFade.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/skeleton/node/SkeletonNode.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Texture2D;
namespace skeleton {
class Animation;
class Attachment;
class EventData;
} // namespace skeleton
} // namespace engine

class KXSkeletonData;

// The framework's skeleton node: a skeleton shown from the shared cache (or from data or files of its
// own), with the touches of KXBase, per-track play, queue, mix, reverse, pause and seek, the name of the animation last
// started on each track, event times, bone and slot geometry, slot pictures and fades, and nodes that
// follow bones or slots every frame. Render thread only.
//
// Root terms: positions and angles add the world values of the bone named "root" to those of the bone
// asked for (a skeleton without one has its root at the origin, unturned, unscaled). Skeletons are
// authored with an identity root, so the sum is the bone's own world value.
class KXSkeletonAnimation : public engine::SkeletonNode, public KXBase {
public:
    using CompleteCallback = std::function<void(int track, int loopCount, KXSkeletonAnimation* node)>;

    // ---- creation (autoreleased; null when the skeleton cannot be loaded)

    // basePath + ".json" and basePath + ".atlas", through the cache.
    static KXSkeletonAnimation* createWithFile(const std::string& basePath, float scale = 1);
    // Through the cache (the scale is not applied: cached data is read at scale 1). The file names are not
    // recorded on the node.
    static KXSkeletonAnimation* createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                               float scale = 1);
    // Shares the holder's data and retains the holder.
    static KXSkeletonAnimation* createWithData(KXSkeletonData* holder);
    // Shares skeleton data it does not own.
    static KXSkeletonAnimation* createWithData(engine::skeleton::SkeletonData* data);
    // Reads the JSON itself with an existing atlas at that scale (owns the data).
    static KXSkeletonAnimation* createWithFile(const std::string& jsonFile, engine::skeleton::Atlas* atlas,
                                               float scale);
    // Reads JSON and atlas itself at that scale, outside the cache (owns the data), and records both names.
    static KXSkeletonAnimation* createUncached(const std::string& jsonFile, const std::string& atlasFile,
                                               float scale = 1);
    ~KXSkeletonAnimation() override;

    // A node from the same holder (or, for a node that read its own files, from the cache; else on the same
    // skeleton data) with both file names, opacity and colour.
    KXBase* clone(bool all, bool others) override;
    // A node on the same skeleton data with both file names; with copyProperties also opacity and colour.
    // Children are not cloned.
    virtual KXSkeletonAnimation* cloneWithSkeletonData(bool copyProperties, bool all);

    // ---- tracks (track 0 unless given)

    // Sets the animation on the track; a negative node time scale is made positive first.
    engine::skeleton::TrackEntry* playAnimation(const std::string& name, bool loop, int track = 0);
    // Queues it after the track's last entry (a delay <= 0: when that one ends).
    engine::skeleton::TrackEntry* addAnimation(const std::string& name, bool loop, int track = 0, float delay = 0);
    using SkeletonNode::addAnimation;
    void stopAnimation(int track = 0);
    void stopAllAnimation();
    engine::skeleton::Animation* getAnimation(const std::string& name) const;
    engine::skeleton::EventData* getEvent(const std::string& name) const;
    // Plays the animation on track 0 from its end to its start (the node time scale becomes -1; the
    // next playAnimation plays forwards again).
    void playAnimationReverse(const std::string& name, bool loop);
    // The track's current animation, "" when the track is empty.
    std::string getPlayingAnimationName(int track = 0) const;
    // The animation of the last start on the track (kept after the track is cleared), "" when none.
    std::string getAnimationName(int track = 0) const;
    bool isAnimationLoop(int track = 0) const;
    // True for an empty track, else whether the entry's time has reached the animation's duration.
    bool isSkeletonAniCompleted(int track = 0) const;
    // The mix applies on every track.
    void setAnimationMix(const std::string& from, const std::string& to, float duration, int track = 0);
    // The same duration for every ordered pair of distinct names.
    void setAnimationMix(const char* const* names, int count, float duration, int track = 0);
    void pauseAnimation(engine::skeleton::TrackEntry* entry);
    void resumeAnimation(engine::skeleton::TrackEntry* entry, float timeScale = 1);
    void seekAnimation(engine::skeleton::TrackEntry* entry, float time);
    void pauseAllAnimation();
    void resumeAllAnimation(float timeScale = 1);
    // Seconds of the first key of that event (with that string value, when one is given) in the
    // animation's event timelines (all of them for timelineIndex -1, else that one); -1 when none.
    float getAnimationEventTime(const std::string& animationName, const std::string& eventName,
                                const char* stringValue = nullptr, int timelineIndex = -1) const;

    // One completion listener per node, replaced by each setter: (track, loop count) at the end of each
    // loop and of each animation.
    using SkeletonNode::setCompleteListener;
    void setCompleteListener(CompleteCallback listener);

    // ---- geometry (node space; the World forms convert to world space)

    engine::Vec2 getBonePosition(engine::skeleton::Bone* bone) const;
    engine::Vec2 getBonePosition(const std::string& boneName) const;
    engine::Vec2 getBoneWorldPosition(const std::string& boneName) const;
    engine::Vec2 getSlotPosition(engine::skeleton::Slot* slot) const;
    engine::Vec2 getSlotPosition(const std::string& slotName) const;
    engine::Vec2 getSlotWorldPosition(const std::string& slotName) const;
    // Where the slot's bone lies in its attachment's rectangle, as an anchor point; (0, 0) without one.
    engine::Vec2 getSlotAnchorPoint(engine::skeleton::Slot* slot) const;
    engine::Vec2 getSlotAnchorPoint(const std::string& slotName) const;
    // Anchor, position in the parent's space, attachment size and the bone's own rotation. False (anchor
    // (0, 0), the rest unchanged) for a missing slot or one without a picture.
    bool getSlotInfo(engine::skeleton::Slot* slot, engine::Vec2& anchor, engine::Vec2& position, engine::Size& size,
                     float& rotation) const;
    bool getSlotInfo(const std::string& slotName, engine::Vec2& anchor, engine::Vec2& position, engine::Size& size,
                     float& rotation) const;

    // The skeleton's bounds in node space (the default hit area); empty while a scale is 0.
    engine::Rect getContentRectInNode() const override;
    // Size of the bounding box.
    engine::Size getContentScaleSize() const override;
    // The grey look swaps the program the skeleton draws with.
    engine::GLProgramState* getShaderProgramState() const override { return getProgramState(); }
    void setShaderProgramState(engine::GLProgramState* state) override { setProgramState(state); }
    // The bounding box in world space.
    engine::Rect getContentRectInWorld() const override;
    // Touches hit a rectangle of that size placed around the node's origin by the anchor point, whether or
    // not a picture is drawn there.
    void setTouchAbleSize(const engine::Size& size);

    // Skeleton nodes have no picture files: these do nothing.
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    void loadSpriteTextureAddSuffix(const char*, const char*, bool) override {}
    void loadSpriteTextureRemoveSuffix(const char*, bool) override {}

    // ---- files

    const std::string& getSkeletonDataFile() const { return m_skeletonDataFile; }
    const std::string& getAtlasFile() const { return m_atlasFile; }
    void setSkeletonDataFile(const std::string& file) { m_skeletonDataFile = file; }
    void setAtlasFile(const std::string& file) { m_atlasFile = file; }
    bool isOwnsSkeletonData() const { return m_ownsSkeletonData; }
    KXSkeletonData* getCachedSkeletonData() const { return m_cachedSkeletonData; }

    // ---- slot pictures

    // Shows the picture (a named texture of that name, else the file through the texture cache) on the
    // slot in the place, size and angle of the slot's setup attachment (else its current one), which
    // must be a region. The slot's earlier replacement is disposed. False, changing nothing, when the
    // slot, the picture or the template is missing.
    bool setSlotTexture(const std::string& slotName, const std::string& imageFile,
                        const std::string& pixelFormat = "RGBA8888", bool flipped = false);
    bool setSlotTexture(const std::string& slotName, engine::Texture2D* texture, bool flipped = false);
    // Leaves the slot without attachment, disposing its replacement.
    void clearSlotTexture(const std::string& slotName);
    // Writes the image over the atlas region of the attachment (named, else the slot's current, else its
    // setup one); every node sharing the page shows it. The image must be RGBA or RGB of exactly the
    // region's size; null writes transparent pixels. False for a missing slot or attachment, an
    // attachment without region, a region stored turned, or an image of another size.
    bool setSlotAttachmentTexture(const std::string& slotName, const std::string& attachmentName, engine::Image* image);
    bool setSlotAttachmentTexture(const std::string& slotName, const std::string& attachmentName,
                                  const std::string& imageFile);
    // Replacements currently held (for checks).
    std::size_t getReplacedAttachmentCount() const { return m_replacedAttachments.size(); }

    // A text atlas of one page (the picture) with one region "kxattachment" covering all of it.
    static std::string slotAtlasText(const std::string& imageFile, const std::string& pixelFormat, float width,
                                     float height, bool flipped);

    // ---- slot opacity and fades (0 to 255)

    void setSlotOpacity(const std::string& slotName, std::uint8_t opacity);
    // 255 for a missing slot.
    std::uint8_t getSlotOpacity(const std::string& slotName) const;
    // Nothing for a missing slot, a duration <= 0 or the opacity the slot has; replaces the slot's fade.
    void slotFadeTo(const std::string& slotName, float duration, std::uint8_t opacity);
    void slotFadeIn(const std::string& slotName, float duration) { slotFadeTo(slotName, duration, 255); }
    void slotFadeOut(const std::string& slotName, float duration) { slotFadeTo(slotName, duration, 0); }
    void stopSlotFadeTo(const std::string& slotName);
    void clearSlotFadeTo();
    std::size_t getSlotFadeCount() const { return m_slotFades.size(); }

    // ---- following nodes

    // Every frame the node is placed on the bone (plus offset, in skeleton units), and with followRotation
    // turned with it (plus rotationOffset degrees), with followScale scaled with it (times scaleFactor).
    // A node without parent is left alone until it has one. The binding lets the node go when nothing else
    // holds it. False for a missing bone, or for this node or one of its ancestors.
    bool bindNodeToBone(engine::Node* node, const std::string& boneName,
                        const engine::Vec2& offset = engine::Vec2::ZERO, bool followRotation = false,
                        float rotationOffset = 0, bool followScale = false, float scaleFactor = 1);
    // The same on the region attachment (named, else the slot's current, else its setup one) of a slot.
    bool bindNodeToSlotAttachment(engine::Node* node, const std::string& slotName, const std::string& attachmentName,
                                  bool followRotation = false, bool followScale = false,
                                  const engine::Vec2& offset = engine::Vec2::ZERO, float rotationOffset = 0,
                                  float scaleFactor = 1);
    bool bindNodeToSlotAttachment(engine::Node* node, const std::string& slotName, bool followRotation,
                                  bool followScale, const engine::Vec2& offset, float rotationOffset,
                                  float scaleFactor);
    // Removes the first binding of the node.
    void removeBindNode(engine::Node* node);
    std::size_t getBindNodeCount() const { return m_boneBindings.size(); }

    // ---- node

    // The skeleton's update, then the bound nodes, then the slot fades.
    void update(float dt) override;
    // Touch listeners first, then the skeleton's own handling.
    void onEnter() override;
    void onExit() override;

protected:
    KXSkeletonAnimation();
    bool initWithHolder(KXSkeletonData* holder);
    void onAnimationStateEvent(const engine::skeleton::TrackEvent& event) override;
    int kxInstanceKind() const override { return KX_INSTANCE_SKELETON; }

private:
    // Root terms (identity without a bone named "root").
    engine::Vec2 rootWorldPosition() const;
    engine::skeleton::Bone* rootBone() const;
    // The attachment named for the slot, else its current, else its setup one.
    engine::skeleton::Attachment* findSlotAttachment(engine::skeleton::Slot* slot,
                                                     const std::string& attachmentName) const;
    engine::skeleton::Attachment* setupAttachment(engine::skeleton::Slot* slot) const;
    void releaseReplacements(engine::skeleton::Slot* slot);
    // The attachment name animations reach `shown` by: the one a replacement took over, else its own.
    std::string replacementKey(engine::skeleton::Slot* slot, engine::skeleton::Attachment* shown) const;
    bool isSelfOrAncestor(engine::Node* node) const;
    void updateBindings();
    void updateFades(float dt);

    std::string m_skeletonDataFile;
    std::string m_atlasFile;
    bool m_ownsSkeletonData = true;
    KXSkeletonData* m_cachedSkeletonData = nullptr;
    std::vector<std::unique_ptr<ReplacedAttachment>> m_replacedAttachments;
    std::vector<std::unique_ptr<BoneBinding>> m_boneBindings;
    std::vector<SlotFade> m_slotFades;
    std::map<int, std::string> m_trackAnimationNames;
};
