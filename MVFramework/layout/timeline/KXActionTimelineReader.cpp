// Reads the timeline of a format-2 scene object.
#include "MVFramework/layout/v2/KXLayerJson2x.h"
#include "MVFramework/layout/timeline/KXActionTimeline.h"
#include "MVFramework/layout/timeline/KXInnerActionFrame.h"
#include "engine/storage/FileUtils.h"
#include "engine/timeline/AlphaFrame.h"
#include "engine/timeline/AnchorPointFrame.h"
#include "engine/timeline/ColorFrame.h"
#include "engine/timeline/EventFrame.h"
#include "engine/timeline/PositionFrame.h"
#include "engine/timeline/RotationSkewFrame.h"
#include "engine/timeline/ScaleFrame.h"
#include "engine/timeline/TextureFrame.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/VisibleFrame.h"
#include "engine/timeline/ZOrderFrame.h"

#include <cstdint>
#include <vector>

namespace {
// Position, scale, skew and anchor values all pass through the same truncate2 step. A missing key
// is read as 0, for scale too, where it does not mean 1.
float truncated(const Json* json, const char* key) { return KXLayerJson2x::truncate2(KXJson::getFloat(json, key, 0.0f)); }

using Reader = engine::Frame* (*)(const Json*);

// Maps the "Property" text of a timeline to the function that builds its frames, by exact,
// case-sensitive match. Null means the property is not known. A new frame type needs a reader and
// a row here; without the row its timelines are read but stay without frames.
Reader readerFor(const std::string& property) {
    static const struct {
        const char* name;
        Reader reader;
    } table[] = {
        {"VisibleForFrame", &KXActionTimeline::readVisibleFrame},
        {"Position", &KXActionTimeline::readPositionFrame},
        {"Scale", &KXActionTimeline::readScaleFrame},
        {"RotationSkew", &KXActionTimeline::readRotationSkewFrame},
        {"CColor", &KXActionTimeline::readColorFrame},
        {"FrameEvent", &KXActionTimeline::readEventFrame},
        {"FileData", &KXActionTimeline::readTextureFrame},
        {"Alpha", &KXActionTimeline::readAlphaFrame},
        {"AnchorPoint", &KXActionTimeline::readAnchorPointFrame},
        {"ZOrder", &KXActionTimeline::readZOrderFrame},
        {"ActionValue", &KXActionTimeline::readInnerActionFrame},
    };
    for (const auto& entry : table)
        if (property == entry.name) return entry.reader;
    return nullptr;
}
} // namespace

// Builds the whole action from the scene object, and checks the duration before creating anything,
// so a scene without a usable animation costs no object. Duration is in frames: 30 with a Speed of
// 0.5 plays for 30 / (0.5 * 60) = 1 second. The result is not bound to nodes yet; that happens in
// startWithTarget.
KXActionTimeline* KXActionTimeline::createActionTimeline(const Json* scene) {
    const Json* animation = KXJson::getObject(scene, "Animation");
    if (!animation) return nullptr;
    int duration = KXJson::getInt(animation, "Duration", 0);
    if (duration < 1) return nullptr;
    KXActionTimeline* action = create();
    if (!action) return nullptr;
    action->setDuration(duration);
    action->setTimeSpeed(KXJson::getFloat(animation, "Speed", 1.0f));
    // The named ranges lie beside "Animation" in the scene object, while the timelines lie inside
    // it. These names are what removeOtherAnimationTimeline and getAnimationDuration look up, and
    // a range from 10 to 40 counts as 30 frames of time.
    const Json* ranges = KXJson::getArray(scene, "AnimationList");
    for (int i = 0; i < KXJson::getSize(ranges); ++i) {
        const Json* range = KXJson::getItemAt(ranges, i);
        engine::AnimationInfo info;
        info.name = KXJson::getString(range, "Name", "");
        info.startIndex = KXJson::getInt(range, "StartIndex", 0);
        info.endIndex = KXJson::getInt(range, "EndIndex", 0);
        action->addAnimationInfo(info);
    }
    const Json* timelines = KXJson::getArray(animation, "Timelines");
    for (int i = 0; i < KXJson::getSize(timelines); ++i)
        if (engine::Timeline* timeline = readTimeline(KXJson::getItemAt(timelines, i))) action->addTimeline(timeline);
    return action;
}

// Reads one timeline, which animates a single property of the node whose action tag equals
// "ActionTag". The reader is chosen once for the timeline, so all its frames are of one type.
engine::Timeline* KXActionTimeline::readTimeline(const Json* json) {
    engine::Timeline* timeline = engine::Timeline::create();
    if (!timeline) return nullptr;
    timeline->setActionTag(KXJson::getInt(json, "ActionTag", 0));
    Reader reader = readerFor(KXJson::getString(json, "Property", ""));
    // An unknown property still gives a timeline with its tag but no frames, so one unsupported
    // entry does not stop the rest of the layout's animation from loading.
    if (!reader) return timeline;
    const Json* frames = KXJson::getArray(json, "Frames");
    for (int i = 0; i < KXJson::getSize(frames); ++i) {
        const Json* item = KXJson::getItemAt(frames, i);
        // The same item is read in two steps: the reader takes the values of its own type, and the
        // lines below add what all types share. Index, tween and easing are set before addFrame,
        // so the timeline receives a finished frame. A frame without "Tween" is tweened.
        engine::Frame* frame = reader(item);
        if (!frame) continue;
        frame->setFrameIndex(KXJson::getInt(item, "FrameIndex", 0));
        frame->setTween(KXJson::getBool(item, "Tween", true));
        readFrameEasingData(frame, item);
        timeline->addFrame(frame);
    }
    return timeline;
}

// Adds easing to a frame of any type. Without "EasingData" the frame keeps the tween type it was
// created with.
void KXActionTimeline::readFrameEasingData(engine::Frame* frame, const Json* json) {
    const Json* easing = KXJson::getObject(json, "EasingData");
    if (!easing) return;
    // The number is cast straight to the engine's enum without a range check, so the file must use
    // the enum's own values.
    frame->setTweenType(static_cast<engine::tweenfunc::TweenType_e>(KXJson::getInt(easing, "Type", 0)));
    const Json* points = KXJson::getArray(json, "Points");
    int count = KXJson::getSize(points);
    if (count == 0) return;
    // The points are flattened into x, y pairs in file order: (0.2, 0.1) and (0.8, 0.9) become
    // 0.2, 0.1, 0.8, 0.9. The list therefore has twice as many values as there are points, and a
    // frame without points gets no parameters at all.
    std::vector<float> params;
    for (int i = 0; i < count; ++i) {
        const Json* point = KXJson::getItemAt(points, i);
        params.push_back(KXJson::getFloat(point, "X", 0.0f));
        params.push_back(KXJson::getFloat(point, "Y", 0.0f));
    }
    frame->setEasingParams(params);
}

// A frame without "Value" shows the node, so hiding has to be written out in the file.
engine::Frame* KXActionTimeline::readVisibleFrame(const Json* json) {
    engine::VisibleFrame* frame = engine::VisibleFrame::create();
    frame->setVisible(KXJson::getBool(json, "Value", true));
    return frame;
}

engine::Frame* KXActionTimeline::readPositionFrame(const Json* json) {
    engine::PositionFrame* frame = engine::PositionFrame::create();
    frame->setPosition(engine::Vec2(truncated(json, "X"), truncated(json, "Y")));
    return frame;
}

// The axes are set separately, so a frame can stretch a node unevenly.
engine::Frame* KXActionTimeline::readScaleFrame(const Json* json) {
    engine::ScaleFrame* frame = engine::ScaleFrame::create();
    frame->setScaleX(truncated(json, "X"));
    frame->setScaleY(truncated(json, "Y"));
    return frame;
}

engine::Frame* KXActionTimeline::readRotationSkewFrame(const Json* json) {
    engine::RotationSkewFrame* frame = engine::RotationSkewFrame::create();
    frame->setRotationSkewX(truncated(json, "X"));
    frame->setRotationSkewY(truncated(json, "Y"));
    return frame;
}

// A missing channel counts as 255, so a color that gives only R as 100 becomes (100, 255, 255).
engine::Frame* KXActionTimeline::readColorFrame(const Json* json) {
    engine::ColorFrame* frame = engine::ColorFrame::create();
    const Json* color = KXJson::getObject(json, "Color");
    auto channel = [color](const char* key) {
        // The cast keeps only the low eight bits, so channels have to lie between 0 and 255; 256
        // would turn into 0.
        return static_cast<std::uint8_t>(KXJson::getInt(color, key, 255));
    };
    frame->setColor(engine::Color3B(channel("R"), channel("G"), channel("B")));
    return frame;
}

engine::Frame* KXActionTimeline::readEventFrame(const Json* json) {
    engine::EventFrame* frame = engine::EventFrame::create();
    frame->setEvent(KXJson::getString(json, "Value", ""));
    return frame;
}

// "Normal" names a picture file found on the search path; any other type names a sprite frame by its
// "Path" (the sheet's "Plist" only when the path is missing).
engine::Frame* KXActionTimeline::readTextureFrame(const Json* json) {
    engine::TextureFrame* frame = engine::TextureFrame::create();
    const Json* file = KXJson::getObject(json, "TextureFile");
    std::string path = KXJson::getString(file, "Path", "");
    std::string type = KXJson::getString(file, "Type", "");
    // The picture path is resolved to a full path here, at load time, while a sprite frame name is
    // passed on unchanged. A "Normal" entry with an empty path leaves the texture name unset.
    if (type == "Normal") {
        if (!path.empty()) frame->setTextureName(engine::FileUtils::getInstance()->fullPathForFilename(path));
    } else {
        std::string plist = KXJson::getString(file, "Plist", "");
        frame->setTextureName(path.empty() ? plist : path);
    }
    return frame;
}

// Alpha runs from 0 to 255 rather than from 0 to 1, and a missing value means fully opaque.
engine::Frame* KXActionTimeline::readAlphaFrame(const Json* json) {
    engine::AlphaFrame* frame = engine::AlphaFrame::create();
    frame->setAlpha(KXJson::getInt(json, "Value", 255));
    return frame;
}

engine::Frame* KXActionTimeline::readAnchorPointFrame(const Json* json) {
    engine::AnchorPointFrame* frame = engine::AnchorPointFrame::create();
    frame->setAnchorPoint(engine::Vec2(truncated(json, "X"), truncated(json, "Y")));
    return frame;
}

engine::Frame* KXActionTimeline::readZOrderFrame(const Json* json) {
    engine::ZOrderFrame* frame = engine::ZOrderFrame::create();
    frame->setZOrder(KXJson::getInt(json, "Value", 0));
    return frame;
}

// Describes how a nested animation is driven from this timeline. Any type text other than the two
// loop names, a missing one included, falls back to showing a single frame, and "SingleFrameIndex"
// then defaults to 0.
engine::Frame* KXActionTimeline::readInnerActionFrame(const Json* json) {
    KXInnerActionFrame* frame = KXInnerActionFrame::create();
    std::string type = KXJson::getString(json, "InnerActionType", "");
    if (type == "LoopAction")
        frame->setInnerActionType(engine::InnerActionFrame::LOOP_ACTION_e);
    else if (type == "NoLoopAction")
        frame->setInnerActionType(engine::InnerActionFrame::NO_LOOP_ACTION_e);
    else
        frame->setInnerActionType(engine::InnerActionFrame::SINGLE_FRAME_e);
    frame->setSingleFrameIndex(KXJson::getInt(json, "SingleFrameIndex", 0));
    // The key has to stay spelled exactly as it is here, since it is matched against the text in
    // the layout files; under another spelling the lookup would miss and every frame would get
    // ALL_ANIMATION.
    frame->setAnimationName(KXJson::getString(json, "CurrentAniamtionName", engine::InnerActionFrame::ALL_ANIMATION));
    // Set for every frame, whatever its type and also when the name is the fallback.
    frame->setEnterWithName(true);
    return frame;
}
