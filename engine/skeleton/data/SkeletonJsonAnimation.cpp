/*
 * Turns one entry of the "animations" object into an Animation made of timelines. readAnimation
 * walks the slot, bone, deform, draw order and event sections, resolves each name against the
 * SkeletonData and adds a timeline for each key list. The helpers above it check list sizes, read
 * curves and expand draw order offsets. It relies on bones, slots, skins, linked meshes and events
 * being complete, so it runs last in the read. An unknown name or kind throws, which discards the
 * whole skeleton and not just the animation.
 */
#include "engine/skeleton/data/SkeletonJson.h"

#include "engine/skeleton/animation/AttachmentTimeline.h"
#include "engine/skeleton/animation/ColorTimeline.h"
#include "engine/skeleton/animation/DeformTimeline.h"
#include "engine/skeleton/animation/DrawOrderTimeline.h"
#include "engine/skeleton/animation/EventTimeline.h"
#include "engine/skeleton/animation/RotateTimeline.h"
#include "engine/skeleton/animation/ScaleTimeline.h"
#include "engine/skeleton/animation/ShearTimeline.h"
#include "engine/skeleton/animation/TranslateTimeline.h"
#include "engine/skeleton/attachments/VertexAttachment.h"
#include "engine/skeleton/data/JsonReading.h"
#include "engine/skeleton/data/SkeletonData.h"

#include <algorithm>

namespace engine::skeleton {

using namespace jsonread;

namespace {

// Upper limit for one key list, 1,048,576 entries, so list sizes also fit the int that timelines
// take.
constexpr std::size_t kMaxFrames = 1u << 20;
// Upper limit for deform values, 16,777,216 floats or 64 MiB at four bytes each. It is shared by
// all animations of one text, because m_deformFloats is reset only in parse.
constexpr std::size_t kMaxDeformFloats = 1u << 24;

// Checks a key list and returns the same reference, so callers can size a timeline from it
// straight away.
const Json& frameList(const Json& value, const std::string& what) {
    if (!value.is_array()) fail(what + " keys are not an array");
    if (value.size() > kMaxFrames) fail(what + ": too many keys");
    return value;
}

// Sets how the timeline moves on from key index. No curve and "linear" both leave the timeline's
// default untouched, so the two mean the same.
void readCurve(const Json& frame, CurveTimeline& timeline, int index) {
    const Json* curve = member(frame, "curve");
    if (!curve) return;
    if (curve->is_string()) {
        std::string s = curve->get<std::string>();
        if (s == "stepped") timeline.setStepped(index);
        else if (s != "linear") fail("unknown curve '" + s + "'");
        return;
    }
    // The first control value stands in "curve" itself and the others in separate members with
    // defaults: a lone 0.25 gives 0.25, 0, 1, 1.
    if (curve->is_number()) {
        timeline.setCurve(index, toFloat(*curve, "curve"), getFloat(frame, "c2", 0), getFloat(frame, "c3", 1),
                          getFloat(frame, "c4", 1));
        return;
    }
    // The same four values in one array; here none may be left out.
    if (curve->is_array() && curve->size() == 4) {
        timeline.setCurve(index, toFloat((*curve)[0], "curve"), toFloat((*curve)[1], "curve"),
                          toFloat((*curve)[2], "curve"), toFloat((*curve)[3], "curve"));
        return;
    }
    fail("bad curve");
}

// A key without a time counts as time 0.
float frameTime(const Json& frame) { return getFloat(frame, "time", 0); }

// Shared by the bone timelines with two values per key. The fallback is multiplied by the scale
// too, which is harmless for translation because its fallback is 0.
template <class T>
std::unique_ptr<Timeline> twoValueTimeline(const Json& keys, int boneIndex, const char* xKey, const char* yKey,
                                           float fallback, float scale) {
    auto timeline = std::make_unique<T>(static_cast<int>(keys.size()), boneIndex);
    int i = 0;
    for (const Json& frame : keys) {
        timeline->setFrame(i, frameTime(frame), getFloat(frame, xKey, fallback) * scale,
                           getFloat(frame, yKey, fallback) * scale);
        readCurve(frame, *timeline, i);
        ++i;
    }
    return timeline;
}

// Full draw order from a key's offsets: listed slots move by their offset, the others keep their order.
std::vector<int> drawOrderFromOffsets(const Json& offsets, const SkeletonData& data) {
    // The result holds a slot index for each draw position, with -1 for a free one. Take four
    // slots and slot 1 with offset 2: slot 0 goes to unchanged, slot 1 to position 3, then slots 2
    // and 3 to unchanged. Filling the gaps gives 0, 2, 3, 1.
    const int slotCount = static_cast<int>(data.getSlots().size());
    std::vector<int> order(static_cast<std::size_t>(slotCount), -1);
    std::vector<int> unchanged;
    unchanged.reserve(static_cast<std::size_t>(slotCount));
    // Next slot in setup order that has been neither placed nor put into unchanged.
    int original = 0;
    for (const Json& entry : offsets) {
        std::string slotName = getString(entry, "slot", "");
        int slotIndex = data.findSlotIndex(slotName);
        if (slotIndex < 0) fail("draw order: slot '" + slotName + "' not found");
        // Entries must follow setup order, since original only moves forward. A slot listed twice
        // fails here as well, because original has already passed it.
        if (slotIndex < original) fail("draw order: slots out of order");
        while (original != slotIndex) unchanged.push_back(original++);
        // The offset counts from the slot's setup position, not from where earlier entries have
        // pushed it.
        int target = original + getInt(entry, "offset", 0);
        // The range test has to come first, as it protects the lookup in order. The lookup then
        // refuses two slots at one position.
        if (target < 0 || target >= slotCount || order[static_cast<std::size_t>(target)] != -1)
            fail("draw order: bad offset for slot '" + slotName + "'");
        // Moving original on keeps the placed slot out of unchanged.
        order[static_cast<std::size_t>(target)] = original++;
    }
    while (original < slotCount) unchanged.push_back(original++);
    // Filled from the back because unchanged gives up its last element first; this keeps the
    // unlisted slots in their setup order.
    for (int i = slotCount - 1; i >= 0; --i) {
        if (order[static_cast<std::size_t>(i)] != -1) continue;
        // Each slot was either placed or put into unchanged, so the gaps and the leftovers match
        // in number. The check keeps back() from being called on an empty vector.
        if (unchanged.empty()) fail("draw order: bad offsets");
        order[static_cast<std::size_t>(i)] = unchanged.back();
        unchanged.pop_back();
    }
    return order;
}

} // namespace

// Collects timelines in a fixed order: slots, bones, deform, draw order, events. The vector owns
// them until the end, so an exception halfway frees those already made.
std::unique_ptr<Animation> SkeletonJson::readAnimation(const Json& map, const std::string& name,
                                                       SkeletonData& data) {
    if (!map.is_object()) fail("animation '" + name + "' is not an object");
    std::vector<std::unique_ptr<Timeline>> timelines;
    const std::string where = "animation '" + name + "'";

    if (const Json* slots = member(map, "slots")) {
        if (!slots->is_object()) fail(where + ": 'slots' is not an object");
        for (auto slotIt = slots->begin(); slotIt != slots->end(); ++slotIt) {
            int slotIndex = data.findSlotIndex(slotIt.key());
            if (slotIndex < 0) fail(where + ": slot '" + slotIt.key() + "' not found");
            if (!slotIt.value().is_object()) fail(where + ": slot '" + slotIt.key() + "' is not an object");
            for (auto it = slotIt.value().begin(); it != slotIt.value().end(); ++it) {
                const std::string& kind = it.key();
                const Json& keys = frameList(it.value(), where + " slot " + kind);
                int n = static_cast<int>(keys.size());
                // Attachment keys have no curve, as there is nothing between two names to blend.
                // The names are stored without being looked up in a skin.
                if (kind == "attachment") {
                    auto t = std::make_unique<AttachmentTimeline>(n, slotIndex);
                    int i = 0;
                    for (const Json& frame : keys) t->setFrame(i++, frameTime(frame), getString(frame, "name", ""));
                    timelines.push_back(std::move(t));
                } else if (kind == "color" || kind == "twoColor") {
                    // A two-colour key's dark colour is not used.
                    const char* key = kind == "color" ? "color" : "light";
                    // Both kinds share one timeline type and differ only in the member that holds
                    // the colour.
                    auto t = std::make_unique<ColorTimeline>(n, slotIndex);
                    int i = 0;
                    for (const Json& frame : keys) {
                        // A key without a colour means opaque white, the same default that slots
                        // use.
                        Color4F c = getColor(frame, key, Color4F(1, 1, 1, 1));
                        t->setFrame(i, frameTime(frame), c.r, c.g, c.b, c.a);
                        readCurve(frame, *t, i);
                        ++i;
                    }
                    timelines.push_back(std::move(t));
                } else {
                    fail(where + ": unknown slot timeline '" + kind + "'");
                }
            }
        }
    }

    if (const Json* bones = member(map, "bones")) {
        if (!bones->is_object()) fail(where + ": 'bones' is not an object");
        for (auto boneIt = bones->begin(); boneIt != bones->end(); ++boneIt) {
            int boneIndex = data.findBoneIndex(boneIt.key());
            if (boneIndex < 0) fail(where + ": bone '" + boneIt.key() + "' not found");
            if (!boneIt.value().is_object()) fail(where + ": bone '" + boneIt.key() + "' is not an object");
            for (auto it = boneIt.value().begin(); it != boneIt.value().end(); ++it) {
                const std::string& kind = it.key();
                const Json& keys = frameList(it.value(), where + " bone " + kind);
                if (kind == "rotate") {
                    auto t = std::make_unique<RotateTimeline>(static_cast<int>(keys.size()), boneIndex);
                    int i = 0;
                    for (const Json& frame : keys) {
                        // Angles do not depend on the reader's scale, so m_scale is left out here.
                        t->setFrame(i, frameTime(frame), getFloat(frame, "angle", 0));
                        readCurve(frame, *t, i);
                        ++i;
                    }
                    timelines.push_back(std::move(t));
                } else if (kind == "translate") {
                    // Translation is a distance and takes m_scale, which keeps it in proportion to
                    // the scaled bone positions.
                    timelines.push_back(twoValueTimeline<TranslateTimeline>(keys, boneIndex, "x", "y", 0, m_scale));
                } else if (kind == "scale") {
                    // The fallback is 1 because a missing factor has to leave the size alone; 0
                    // would collapse the bone.
                    timelines.push_back(twoValueTimeline<ScaleTimeline>(keys, boneIndex, "x", "y", 1, 1));
                } else if (kind == "shear") {
                    timelines.push_back(twoValueTimeline<ShearTimeline>(keys, boneIndex, "x", "y", 0, 1));
                } else {
                    fail(where + ": unknown bone timeline '" + kind + "'");
                }
            }
        }
    }

    // Two spellings are accepted; "ffd" is read only when "deform" is missing.
    const Json* deform = member(map, "deform");
    if (!deform) deform = member(map, "ffd");
    if (deform) {
        if (!deform->is_object()) fail(where + ": 'deform' is not an object");
        for (auto skinIt = deform->begin(); skinIt != deform->end(); ++skinIt) {
            Skin* skin = data.findSkin(skinIt.key());
            if (!skin) fail(where + ": deform skin '" + skinIt.key() + "' not found");
            if (!skinIt.value().is_object()) fail(where + ": deform skin is not an object");
            for (auto slotIt = skinIt.value().begin(); slotIt != skinIt.value().end(); ++slotIt) {
                int slotIndex = data.findSlotIndex(slotIt.key());
                if (slotIndex < 0) fail(where + ": deform slot '" + slotIt.key() + "' not found");
                if (!slotIt.value().is_object()) fail(where + ": deform slot is not an object");
                for (auto it = slotIt.value().begin(); it != slotIt.value().end(); ++it) {
                    Attachment* a = skin->getAttachment(slotIndex, it.key());
                    // A region is not a VertexAttachment, so it must be ruled out before the cast
                    // below. The other kinds the reader builds, meshes and bounding boxes, are.
                    if (!a || a->getType() == Attachment::Type_e::REGION)
                        fail(where + ": deform attachment '" + it.key() + "' not found");
                    const auto& attachment = *static_cast<VertexAttachment*>(a);
                    const Json& keys = frameList(it.value(), where + " deform");
                    const std::size_t length = static_cast<std::size_t>(attachment.getDeformLength());
                    // Counted before the loop allocates anything. Each key stores the full length
                    // even if it lists few values, so a short text could ask for much memory: 200
                    // values and 50 keys add 10,000.
                    m_deformFloats += length * keys.size();
                    if (m_deformFloats > kMaxDeformFloats) fail(where + ": too many deform values");
                    const std::vector<float>& setup = attachment.getVertices();
                    auto t = std::make_unique<DeformTimeline>(static_cast<int>(keys.size()), slotIndex, attachment);
                    int i = 0;
                    for (const Json& frame : keys) {
                        // Starts at zero, so values the key does not list mean no change.
                        std::vector<float> vertices(length, 0.0f);
                        if (member(frame, "vertices")) {
                            // Offsets are scaled like the setup vertices they are added to.
                            std::vector<float> given = getFloats(frame, "vertices", m_scale);
                            int offset = getInt(frame, "offset", 0);
                            // A negative offset has to be refused before the cast turns it into a
                            // huge number. With a length of 8, offset 2 and four values fill
                            // places 2 to 5, while offset 6 would need 10 and fails.
                            if (offset < 0 || static_cast<std::size_t>(offset) + given.size() > length)
                                fail(where + ": deform vertices out of range");
                            std::copy(given.begin(), given.end(), vertices.begin() + offset);
                        }
                        // Plain attachments store finished positions: setup 10 with a change of 3
                        // becomes 13, and a key without vertices stores the setup shape. Weighted
                        // ones keep the bare changes, because their setup list mixes positions
                        // with weights and does not line up.
                        if (!attachment.isWeighted())
                            for (std::size_t v = 0; v < length; ++v) vertices[v] += setup[v];
                        t->setFrame(i, frameTime(frame), std::move(vertices));
                        readCurve(frame, *t, i);
                        ++i;
                    }
                    timelines.push_back(std::move(t));
                }
            }
        }
    }

    // Again two spellings, with "drawOrder" taking precedence over "draworder".
    const Json* drawOrder = member(map, "drawOrder");
    if (!drawOrder) drawOrder = member(map, "draworder");
    if (drawOrder) {
        const Json& keys = frameList(*drawOrder, where + " draw order");
        auto t = std::make_unique<DrawOrderTimeline>(static_cast<int>(keys.size()));
        int i = 0;
        for (const Json& frame : keys) {
            const Json* offsets = member(frame, "offsets");
            if (offsets && !offsets->is_array()) fail(where + ": draw order offsets are not an array");
            // A key without "offsets" stores an empty list, whereas an empty "offsets" array is
            // expanded to the full setup order, such as 0, 1, 2 for three slots.
            t->setFrame(i++, frameTime(frame), offsets ? drawOrderFromOffsets(*offsets, data) : std::vector<int>());
        }
        timelines.push_back(std::move(t));
    }

    if (const Json* events = member(map, "events")) {
        const Json& keys = frameList(*events, where + " events");
        auto t = std::make_unique<EventTimeline>(static_cast<int>(keys.size()));
        int i = 0;
        for (const Json& frame : keys) {
            std::string eventName = getString(frame, "name", "");
            // The event must be defined in the skeleton's own "events" section; a key can change
            // its values but not introduce a new event.
            EventData* eventData = data.findEvent(eventName);
            if (!eventData) fail(where + ": event '" + eventName + "' not found");
            auto event = std::make_unique<Event>(frameTime(frame), *eventData);
            // Numbers the key leaves out come from the event's definition, so a key needs to list
            // only what differs.
            event->intValue = getInt(frame, "int", eventData->intValue);
            event->floatValue = getFloat(frame, "float", eventData->floatValue);
            // The string is set only when the key has one; otherwise the Event stays as its
            // constructor made it.
            if (member(frame, "string")) {
                event->stringValue = getString(frame, "string", "");
                event->hasString = true;
            }
            t->setFrame(i++, std::move(event));
        }
        timelines.push_back(std::move(t));
    }

    // The animation lasts as long as its longest timeline: 1.2 and 0.8 give 1.2. One without
    // timelines gets 0.
    float duration = 0;
    // Has to run before the next statement, which moves the timelines into the Animation and
    // leaves nothing here to measure.
    for (const auto& t : timelines) duration = std::max(duration, t->getDuration());
    return std::make_unique<Animation>(name, std::move(timelines), duration);
}

} // namespace engine::skeleton
