/*
 * Builds skeleton nodes, drives their animation tracks and runs their frame step. The factories
 * differ in where the skeleton data comes from: a cache holder that the node retains, data shared
 * from elsewhere, or files read for this node. m_ownsSkeletonData and m_cachedSkeletonData record
 * which it was, and clone() chooses its source from them. The track calls work through
 * SkeletonNode, and forward, reverse and paused play share the node's single time scale. Start
 * events fill the map of names per track, and update() moves the skeleton before the bindings and
 * fades that build on it.
 */
#include "MVFramework/skeleton/KXSkeletonAnimation.h"

#include "MVFramework/skeleton/KXSkeletonData.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/animation/Animation.h"
#include "engine/skeleton/animation/AnimationState.h"
#include "engine/skeleton/animation/EventTimeline.h"
#include "engine/skeleton/animation/TrackEntry.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "engine/skeleton/data/SkeletonJson.h"

#include <cmath>

using namespace engine;
using namespace engine::skeleton;

namespace {

// Runs the given init on a new node and hands the node over autoreleased. A node whose init fails
// has not reached the autorelease pool yet, so it is deleted directly and the caller gets null.
template <class Init> KXSkeletonAnimation* finishCreate(KXSkeletonAnimation* node, Init init) {
    if (!init(node)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

} // namespace

KXSkeletonAnimation::KXSkeletonAnimation() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

KXSkeletonAnimation::~KXSkeletonAnimation() {
    // Members are destroyed only after this body has run, so the lists are emptied by hand first;
    // otherwise they would still hold bones, slots and attachments while the holder's reference is
    // dropped.
    m_replacedAttachments.clear();
    m_boneBindings.clear();
    m_slotFades.clear();
    m_trackAnimationNames.clear();
    safeRelease(m_cachedSkeletonData);
}

// ---------------------------------------------------------------- creation

KXSkeletonAnimation* KXSkeletonAnimation::createWithFile(const std::string& basePath, float scale) {
    return createWithFile(basePath + ".json", basePath + ".atlas", scale);
}

KXSkeletonAnimation* KXSkeletonAnimation::createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float) {
    KXSkeletonData* holder = KXSkeletonDataCache::getInstance()->addSkeletonData(jsonFile, atlasFile);
    return holder ? createWithData(holder) : nullptr;
}

KXSkeletonAnimation* KXSkeletonAnimation::createWithData(KXSkeletonData* holder) {
    return finishCreate(new KXSkeletonAnimation(), [&](KXSkeletonAnimation* n) { return n->initWithHolder(holder); });
}

KXSkeletonAnimation* KXSkeletonAnimation::createWithData(SkeletonData* data) {
    return finishCreate(new KXSkeletonAnimation(), [&](KXSkeletonAnimation* n) {
        // The flag starts out true, so it is cleared here; clone() then shares the same data
        // instead of reading files.
        n->m_ownsSkeletonData = false;
        return n->initWithData(data, false);
    });
}

KXSkeletonAnimation* KXSkeletonAnimation::createWithFile(const std::string& jsonFile, Atlas* atlas, float scale) {
    if (!atlas) return nullptr;
    SkeletonJson json(atlas);
    // The scale takes effect while the JSON is read, so it has to be set before
    // readSkeletonDataFile.
    json.setScale(scale);
    SkeletonData* data = json.readSkeletonDataFile(jsonFile);
    if (!data) return nullptr;
    // The data keeps its atlas alive.
    KXSkeletonAnimation* node =
        finishCreate(new KXSkeletonAnimation(), [&](KXSkeletonAnimation* n) { return n->initWithData(data, true); });
    // Gives up the reference from reading. This runs on both outcomes, so data whose node failed
    // to initialise is let go as well.
    data->release();
    return node;
}

KXSkeletonAnimation* KXSkeletonAnimation::createUncached(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    Atlas* atlas = Atlas::loadFile(atlasFile);
    if (!atlas) return nullptr;
    KXSkeletonAnimation* node = createWithFile(jsonFile, atlas, scale);
    // The load reference is dropped whether or not a node came back; on success the skeleton data
    // holds the atlas from here on.
    atlas->release();
    if (node) {
        // clone() reads these names for a node that owns its data, so they must be recorded here;
        // the factory taking an Atlas does not do it.
        node->m_skeletonDataFile = jsonFile;
        node->m_atlasFile = atlasFile;
    }
    return node;
}

bool KXSkeletonAnimation::initWithHolder(KXSkeletonData* holder) {
    if (!holder || !initWithData(holder->getSkeletonData(), false)) return false;
    m_ownsSkeletonData = false;
    // Retained only after the init has succeeded, and released in the destructor. A non-null
    // holder also makes clone() go through the holder first.
    assignRetained(m_cachedSkeletonData, holder);
    return true;
}

KXBase* KXSkeletonAnimation::clone(bool all, bool others) {
    KXSkeletonAnimation* clone = nullptr;
    if (m_cachedSkeletonData) {
        clone = createWithData(m_cachedSkeletonData);
    } else if (m_ownsSkeletonData) {
        // This branch depends on the two recorded names. A node made from an existing atlas needs
        // them set through setSkeletonDataFile and setAtlasFile before it is cloned.
        clone = createWithFile(m_skeletonDataFile, m_atlasFile, 1);
    } else {
        clone = createWithData(getSkeletonData());
    }
    if (!clone) return nullptr;
    clone->m_skeletonDataFile = m_skeletonDataFile;
    clone->m_atlasFile = m_atlasFile;
    KXBase::copyProperties(this, clone, all);
    clone->setOpacity(getOpacity());
    clone->setColor(getColor());
    KXBase::cloneSubNodes(this, clone, all, others);
    return clone;
}

KXSkeletonAnimation* KXSkeletonAnimation::cloneWithSkeletonData(bool copyProperties, bool all) {
    // The raw data is passed even when this node has a cache holder, so the result has no holder
    // and does not own its data; a later clone() of it shares the data in the same way.
    KXSkeletonAnimation* clone = createWithData(getSkeletonData());
    if (!clone) return nullptr;
    clone->m_skeletonDataFile = m_skeletonDataFile;
    clone->m_atlasFile = m_atlasFile;
    if (copyProperties) {
        KXBase::copyProperties(this, clone, all);
        clone->setOpacity(getOpacity());
        clone->setColor(getColor());
    }
    return clone;
}

// ---------------------------------------------------------------- tracks

TrackEntry* KXSkeletonAnimation::playAnimation(const std::string& name, bool loop, int track) {
    // Undoes the -1 left by playAnimationReverse while keeping the speed, so -0.5 becomes 0.5. A
    // scale of 0 stays 0: after pauseAllAnimation a newly set animation stands still until
    // resumeAllAnimation.
    if (getTimeScale() < 0) setTimeScale(-getTimeScale());
    return setAnimation(track, name, loop);
}

TrackEntry* KXSkeletonAnimation::addAnimation(const std::string& name, bool loop, int track, float delay) {
    return SkeletonNode::addAnimation(track, name, loop, delay);
}

void KXSkeletonAnimation::stopAnimation(int track) { clearTrack(track); }

void KXSkeletonAnimation::stopAllAnimation() { clearTracks(); }

Animation* KXSkeletonAnimation::getAnimation(const std::string& name) const {
    return getSkeletonData() ? getSkeletonData()->findAnimation(name) : nullptr;
}

EventData* KXSkeletonAnimation::getEvent(const std::string& name) const {
    return getSkeletonData() ? getSkeletonData()->findEvent(name) : nullptr;
}

void KXSkeletonAnimation::playAnimationReverse(const std::string& name, bool loop) {
    TrackEntry* entry = playAnimation(name, loop, 0);
    if (!entry) return;
    // Run to (nearly) the end in one step, then let time run backwards from there. A looping animation
    // is taken far ahead so that it can loop backwards for a long time.
    const float duration = entry->getAnimation()->getDuration();
    // The step below must not be stretched or stopped by an earlier time scale, so the scale is 1
    // for its length. With a duration of 2 seconds the step is 1.99 for a single run and 19999.99
    // for a loop, which leaves about 10000 rounds to run backwards.
    setTimeScale(1);
    update(loop ? duration * 10000.0f - 0.01f : duration - 0.01f);
    setTimeScale(-1);
}

std::string KXSkeletonAnimation::getPlayingAnimationName(int track) const {
    TrackEntry* entry = getCurrent(track);
    return entry && entry->getAnimation() ? entry->getAnimationName() : std::string();
}

std::string KXSkeletonAnimation::getAnimationName(int track) const {
    auto it = m_trackAnimationNames.find(track);
    return it == m_trackAnimationNames.end() ? std::string() : it->second;
}

bool KXSkeletonAnimation::isAnimationLoop(int track) const {
    TrackEntry* entry = getCurrent(track);
    return entry && entry->getLoop();
}

bool KXSkeletonAnimation::isSkeletonAniCompleted(int track) const {
    TrackEntry* entry = getCurrent(track);
    if (!entry || !entry->getAnimation()) return true;
    // Only the times are compared and the loop flag plays no part. For a 2 second animation, a
    // track time of 1.5 gives false and 2 gives true.
    return entry->getTrackTime() >= entry->getAnimation()->getDuration();
}

void KXSkeletonAnimation::setAnimationMix(const std::string& from, const std::string& to, float duration, int) {
    setMix(from, to, duration);
}

void KXSkeletonAnimation::setAnimationMix(const char* const* names, int count, float duration, int track) {
    if (!names) return;
    // A mix from one animation to another is separate from the mix back, so both orders are set:
    // three names give six mixes. Null names are skipped, and a count of 0 or less sets nothing.
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
            if (i != j && names[i] && names[j]) setAnimationMix(names[i], names[j], duration, track);
}

void KXSkeletonAnimation::pauseAnimation(TrackEntry* entry) {
    // Stops this entry alone, while other tracks run on. The earlier scale is not kept, so
    // resumeAnimation has to be given any speed other than 1.
    if (entry) entry->setTimeScale(0);
}

void KXSkeletonAnimation::resumeAnimation(TrackEntry* entry, float timeScale) {
    if (entry) entry->setTimeScale(timeScale);
}

void KXSkeletonAnimation::seekAnimation(TrackEntry* entry, float time) {
    if (entry) entry->setTrackTime(time);
}

// Overwrites the node's time scale without saving it. To go on in reverse after a pause, pass -1
// to resumeAllAnimation.
void KXSkeletonAnimation::pauseAllAnimation() { setTimeScale(0); }

void KXSkeletonAnimation::resumeAllAnimation(float timeScale) { setTimeScale(timeScale); }

float KXSkeletonAnimation::getAnimationEventTime(const std::string& animationName, const std::string& eventName,
                                                 const char* stringValue, int timelineIndex) const {
    Animation* animation = getAnimation(animationName);
    if (!animation) return -1;
    const auto& timelines = animation->getTimelines();
    std::size_t first = 0, last = timelines.size();
    if (timelineIndex != -1) {
        // The index counts all timelines of the animation, not just the event ones, so an index
        // that lands on another kind of timeline passes this check but still ends in -1.
        if (timelineIndex < 0 || static_cast<std::size_t>(timelineIndex) >= timelines.size()) return -1;
        first = static_cast<std::size_t>(timelineIndex);
        last = first + 1;
    }
    for (std::size_t i = first; i < last; ++i) {
        if (timelines[i]->getType() != Timeline::Type_e::EVENT) continue;
        const auto& events = static_cast<const EventTimeline&>(*timelines[i]);
        for (int frame = 0; frame < events.getFrameCount(); ++frame) {
            const skeleton::Event& event = events.getEvent(frame);
            if (event.getName() != eventName) continue;
            if (stringValue && (!event.hasString || event.stringValue != stringValue)) continue;
            // The first match in timeline order wins; with several event timelines a later one may
            // hold an earlier time.
            return events.getFrameTime(frame);
        }
    }
    return -1;
}

void KXSkeletonAnimation::setCompleteListener(CompleteCallback listener) {
    // An empty function must not be wrapped: the lambda below would count as a set listener and
    // throw when it called the empty one.
    if (!listener) {
        SkeletonNode::setCompleteListener(nullptr);
        return;
    }
    SkeletonNode::setCompleteListener(
        [this, listener = std::move(listener)](int track, int loopCount) { listener(track, loopCount, this); });
}

void KXSkeletonAnimation::onAnimationStateEvent(const TrackEvent& event) {
    SkeletonNode::onAnimationStateEvent(event);
    // The base handling has already run, so the track may hold a newer entry than the one that
    // started. The current entry's name is preferred, and the event's own entry serves when the
    // track is empty.
    if (event.type != TrackEvent::Type_e::START) return;
    const int track = event.entry->getTrackIndex();
    TrackEntry* current = getCurrent(track);
    m_trackAnimationNames[track] = (current ? current : event.entry)->getAnimationName();
}

// ---------------------------------------------------------------- frame

void KXSkeletonAnimation::onEnter() {
    doOnEnter();
    SkeletonNode::onEnter();
}

void KXSkeletonAnimation::onExit() {
    doOnExit();
    SkeletonNode::onExit();
}

void KXSkeletonAnimation::update(float dt) {
    // Listeners may let go of the last reference to this node.
    const engine::RefPtr<KXSkeletonAnimation> hold(this);
    SkeletonNode::update(dt);
    // Runs after the skeleton's update so that nodes are placed by this frame's bones. The fades
    // get the plain dt and ignore the node's time scale, so they carry on while the animations are
    // paused.
    updateBindings();
    updateFades(dt);
}
