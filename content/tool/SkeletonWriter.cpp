/*
 * Turns a skeleton definition into one JSON text: the setup pose's bounds come first, then bones,
 * slots, skins, events and animations, and last a hash over all of it. The JSON type keeps keys in
 * the order they are added, so the order of statements here is the order in the text and also
 * feeds the hash. Values that equal their default, such as a scale of 1, are mostly left out, and
 * fractional numbers go through one rounding helper, so equal definitions give equal bytes.
 * Nothing is kept between calls.
 */
#include "SkeletonWriter.h"

#include "Hash.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace content {

namespace {

using Json = nlohmann::ordered_json;

constexpr double kPi = 3.14159265358979323846;

// A number rounded to thousandths, written as an integer when it is one (and never "-0").
Json tidy(double value)
{
    // 0.12345 becomes 123.45, then 123, then 0.123. A tiny negative such as -0.0004 rounds to
    // -0.0, which passes the whole-number test and loses its sign in the integer cast.
    double rounded = std::round(value * 1000) / 1000;
    // The limit keeps the cast well inside the range of long long; larger whole values stay
    // floating point.
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e9)
        return Json(static_cast<long long>(rounded));
    return Json(rounded);
}

// Adds the easing to a key that already holds its time and value. A curve that is neither stepped
// nor Bézier adds nothing, which the format reads as linear.
void putCurve(Json& key, const CurveDef& curve)
{
    if (curve.type == CurveDef::Type_e::STEPPED) {
        key["curve"] = "stepped";
    } else if (curve.type == CurveDef::Type_e::BEZIER) {
        key["curve"] = tidy(curve.c1);
        key["c2"] = tidy(curve.c2);
        key["c3"] = tidy(curve.c3);
        key["c4"] = tidy(curve.c4);
    }
}

// Starts as the identity. Both functions below fill it by position in a brace list, so the order
// of the members must stay as it is.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, x = 0, y = 0; // x' = a·x + b·y + x, y' = c·x + d·y + y

    // Scales first, then turns counter-clockwise, then moves. With a rotation of 90 and sx of 2,
    // the point (1, 0) lands on (0, 2) before x and y are added.
    static Affine local(double x, double y, double rotation, double sx, double sy)
    {
        double r = rotation * kPi / 180, cs = std::cos(r), sn = std::sin(r);
        return Affine{cs * sx, -sn * sy, sn * sx, cs * sy, x, y};
    }
    // The argument is applied first and this transform second, so parent.then(local) takes a
    // child's own coordinates into the parent's space. Swapping the two gives a different result.
    Affine then(const Affine& child) const
    {
        return Affine{a * child.a + b * child.c, a * child.b + b * child.d, c * child.a + d * child.c,
                      c * child.b + d * child.d, a * child.x + b * child.y + x, c * child.x + d * child.y + y};
    }
};

// Bounds of the setup pose: the corners of the setup attachments, found in the default skin.
void setupBounds(const SkeletonDef& s, double& minX, double& minY, double& maxX, double& maxY)
{
    // Bones must be listed with parents before children: looking up a parent that is not in the
    // map yet would insert an identity transform and place the child as if it were a root.
    std::map<std::string, Affine> world;
    for (const BoneDef& bone : s.bones) {
        Affine local = Affine::local(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
        world[bone.name] = bone.parent.empty() ? local : world[bone.parent].then(local);
    }
    // The bounds start inside out, so the first corner replaces all four. If no corner is met they
    // stay that way, which the test after the loops uses to give an empty box at the origin.
    minX = minY = 1e9;
    maxX = maxY = -1e9;
    for (const SlotDef& slot : s.slots) {
        if (slot.attachment.empty())
            continue;
        for (const SkinDef& skin : s.skins) {
            if (skin.name != "default")
                continue;
            for (const AttachmentDef& a : skin.attachments) {
                // An attachment with a polygon is a bounding box and shows nothing, so it does not
                // widen the picture's bounds.
                if (a.slot != slot.name || a.name != slot.attachment || !a.polygon.empty())
                    continue;
                Affine m = world[slot.bone].then(Affine::local(a.x, a.y, a.rotation, a.scaleX, a.scaleY));
                // Bit 0 of the corner picks left or right, bit 1 bottom or top, around the
                // attachment's centre. At 100 by 40, corner 0 is (-50, -20) and corner 3 is (50,
                // 20). All four are needed, since a rotation can make any of them the outermost.
                for (int corner = 0; corner < 4; ++corner) {
                    double cx = (corner & 1 ? 0.5 : -0.5) * a.width, cy = (corner & 2 ? 0.5 : -0.5) * a.height;
                    double px = m.a * cx + m.b * cy + m.x, py = m.c * cx + m.d * cy + m.y;
                    minX = std::min(minX, px), maxX = std::max(maxX, px);
                    minY = std::min(minY, py), maxY = std::max(maxY, py);
                }
            }
        }
    }
    if (minX > maxX)
        minX = minY = maxX = maxY = 0;
}

} // namespace

std::string SkeletonWriter::json(const SkeletonDef& s, const std::string& imagesFolder)
{
    Json root;
    double minX, minY, maxX, maxY;
    setupBounds(s, minX, minY, maxX, maxY);
    Json head;
    // Setting the key now gives it first place in the head; the later assignment changes the value
    // but not the position.
    head["hash"] = "";
    head["spine"] = "3.8.99";
    head["x"] = tidy(minX);
    head["y"] = tidy(minY);
    head["width"] = tidy(maxX - minX);
    head["height"] = tidy(maxY - minY);
    head["images"] = imagesFolder;
    head["audio"] = "";
    root["skeleton"] = head;

    Json bones = Json::array();
    for (const BoneDef& bone : s.bones) {
        Json b;
        b["name"] = bone.name;
        if (!bone.parent.empty())
            b["parent"] = bone.parent;
        // The tests against defaults see the unrounded value, so a length of 0.0002 is still
        // written, as 0.
        if (bone.length != 0)
            b["length"] = tidy(bone.length);
        if (bone.rotation != 0)
            b["rotation"] = tidy(bone.rotation);
        if (bone.x != 0)
            b["x"] = tidy(bone.x);
        if (bone.y != 0)
            b["y"] = tidy(bone.y);
        if (bone.scaleX != 1)
            b["scaleX"] = tidy(bone.scaleX);
        if (bone.scaleY != 1)
            b["scaleY"] = tidy(bone.scaleY);
        if (bone.shearX != 0)
            b["shearX"] = tidy(bone.shearX);
        if (bone.shearY != 0)
            b["shearY"] = tidy(bone.shearY);
        bones.push_back(b);
    }
    root["bones"] = bones;

    Json slots = Json::array();
    for (const SlotDef& slot : s.slots) {
        Json j;
        j["name"] = slot.name;
        j["bone"] = slot.bone;
        // Opaque white leaves the picture's colours unchanged, so it is left out. The comparison
        // is on text, so the same colour in capitals would be written.
        if (!slot.colour.empty() && slot.colour != "ffffffff")
            j["color"] = slot.colour;
        if (!slot.attachment.empty())
            j["attachment"] = slot.attachment;
        if (!slot.blend.empty() && slot.blend != "normal")
            j["blend"] = slot.blend;
        slots.push_back(j);
    }
    root["slots"] = slots;

    Json skins = Json::array();
    for (const SkinDef& skin : s.skins) {
        // Made an object at once, so a skin without attachments is written as {} and not as null.
        Json attachments = Json::object();
        // Slots in draw order, attachments in the order given.
        for (const SlotDef& slot : s.slots) {
            // Attachments are keyed by name within their slot, so a repeated name replaces the
            // earlier one. A slot for which this skin has nothing is left out.
            Json perSlot = Json::object();
            for (const AttachmentDef& a : skin.attachments) {
                if (a.slot != slot.name)
                    continue;
                Json j;
                if (!a.polygon.empty()) {
                    j["type"] = "boundingbox";
                    // The polygon is a flat list of x and y in turn, so eight numbers make four
                    // vertices.
                    j["vertexCount"] = static_cast<int>(a.polygon.size() / 2);
                    Json vertices = Json::array();
                    for (double v : a.polygon)
                        vertices.push_back(tidy(v));
                    j["vertices"] = vertices;
                    perSlot[a.name] = j;
                    continue;
                }
                // The path is needed only where the picture's name differs from the attachment's;
                // without it the format uses the attachment's name.
                if (a.region != a.name)
                    j["path"] = a.region;
                if (a.x != 0)
                    j["x"] = tidy(a.x);
                if (a.y != 0)
                    j["y"] = tidy(a.y);
                if (a.scaleX != 1)
                    j["scaleX"] = tidy(a.scaleX);
                if (a.scaleY != 1)
                    j["scaleY"] = tidy(a.scaleY);
                if (a.rotation != 0)
                    j["rotation"] = tidy(a.rotation);
                j["width"] = a.width;
                j["height"] = a.height;
                perSlot[a.name] = j;
            }
            if (!perSlot.empty())
                attachments[slot.name] = perSlot;
        }
        Json j;
        j["name"] = skin.name;
        j["attachments"] = attachments;
        skins.push_back(j);
    }
    root["skins"] = skins;

    // This section appears only when there are events, while "animations" is written even when
    // empty.
    if (!s.events.empty()) {
        Json events = Json::object();
        for (const EventDef& event : s.events) {
            Json j = Json::object();
            if (event.intValue != 0)
                j["int"] = event.intValue;
            if (event.floatValue != 0)
                j["float"] = tidy(event.floatValue);
            if (!event.stringValue.empty())
                j["string"] = event.stringValue;
            events[event.name] = j;
        }
        root["events"] = events;
    }

    Json animations = Json::object();
    for (const AnimationDef& animation : s.animations) {
        Json slotTimelines = Json::object(), boneTimelines = Json::object();
        for (const TimelineDef& timeline : animation.timelines) {
            // These two types act on slots; every other type is filed under bones.
            bool slot = timeline.type == "attachment" || timeline.type == "color";
            Json keys = Json::array();
            for (const KeyDef& key : timeline.keys) {
                Json k;
                k["time"] = tidy(key.time);
                if (timeline.type == "attachment") {
                    // An empty name becomes null, which tells the player to show nothing in the
                    // slot from that time on.
                    k["name"] = key.text.empty() ? Json(nullptr) : Json(key.text);
                } else if (timeline.type == "color") {
                    k["color"] = key.text;
                } else if (timeline.type == "rotate") {
                    k["angle"] = tidy(key.values[0]);
                } else {
                    // Types other than attachment, color and rotate read two values, so their keys
                    // must carry both.
                    k["x"] = tidy(key.values[0]);
                    k["y"] = tidy(key.values[1]);
                }
                // A change of attachment happens at once, with nothing to ease between.
                if (timeline.type != "attachment")
                    putCurve(k, key.curve);
                keys.push_back(k);
            }
            // A reference, so the keys land in the chosen group itself. Timelines of one target
            // share its object: "rotate" and "translate" of one bone sit side by side, while a
            // second timeline of the same type replaces the first.
            Json& group = slot ? slotTimelines : boneTimelines;
            if (!group.contains(timeline.target))
                group[timeline.target] = Json::object();
            group[timeline.target][timeline.type] = keys;
        }
        Json a = Json::object();
        if (!slotTimelines.empty())
            a["slots"] = slotTimelines;
        if (!boneTimelines.empty())
            a["bones"] = boneTimelines;
        if (!animation.events.empty()) {
            Json events = Json::array();
            for (const KeyDef& key : animation.events) {
                Json k;
                k["time"] = tidy(key.time);
                k["name"] = key.text;
                events.push_back(k);
            }
            a["events"] = events;
        }
        animations[animation.name] = a;
    }
    root["animations"] = animations;

    // A stable hash of everything else, in the place the format keeps one.
    char hash[16];
    // The hash is taken from the compact dump before it is filled in, so it depends neither on
    // itself nor on the indentation below. Eight hex digits and the closing zero fit in the
    // buffer.
    std::snprintf(hash, sizeof hash, "%08x", hashName(root.dump()));
    // Written through root, because root holds its own copy of head.
    root["skeleton"]["hash"] = hash;
    return root.dump(1, '\t') + "\n";
}

} // namespace content
