/*
 * Turns the text of a skeleton description into a checked SkeletonDef and queues the job that
 * packs, paints and writes it. Parser takes the lines in order, top() for the unindented and
 * indented() for the rest, and finish() then settles what can only be known once the last line is
 * read. read() queues ordinary descriptions and sets templates aside; fill() must run after those
 * reads, because it skips base paths that are already planned. Both go through addJob(), which
 * records the skeleton for built(), plans its output paths and leaves build() to the job.
 */
#include "SkeletonManifest.h"

#include "AtlasPacker.h"
#include "Canvas.h"
#include "Hash.h"
#include "Options.h"
#include "Output.h"
#include "Painter.h"
#include "SkeletonWriter.h"
#include "SourceError.h"
#include "RequiredList.h"
#include "Sources.h"

#include <map>
#include <set>
#include <utility>

namespace content {

namespace {

// Empty parts are kept: "0:10:ease" gives three parts, "0:" gives "0" and "", and an empty text
// gives one empty part. The result therefore has at least one element.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        // For the last part at is npos, so the count is far too large and substr() stops at the
        // end of the text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// A missing name and "linear" both leave the CurveDef defaults. The named eases are shorthand for
// four Bezier numbers, so "ease" and "0.42,0,0.58,1" give the same curve.
CurveDef parseCurve(const Line& line, const std::string& text)
{
    CurveDef curve;
    if (text.empty() || text == "linear")
        return curve;
    curve.type = CurveDef::Type_e::BEZIER;
    if (text == "stepped") {
        curve.type = CurveDef::Type_e::STEPPED;
    } else if (text == "ease") {
        curve.c1 = 0.42, curve.c2 = 0, curve.c3 = 0.58, curve.c4 = 1;
    } else if (text == "in") {
        curve.c1 = 0.42, curve.c2 = 0, curve.c3 = 1, curve.c4 = 1;
    } else if (text == "out") {
        curve.c1 = 0, curve.c2 = 0, curve.c3 = 0.58, curve.c4 = 1;
    } else {
        // Whatever is not a known name is read as numbers. The indexing below relies on fail() not
        // returning when there are not exactly four.
        std::vector<double> c = parseNumberList(line, text);
        if (c.size() != 4)
            line.fail("a curve is stepped, ease, in, out or four numbers c1,c2,c3,c4");
        curve.c1 = c[0], curve.c2 = c[1], curve.c3 = c[2], curve.c4 = c[3];
    }
    return curve;
}

class Parser {
public:
    Parser(SkeletonDef& skeleton, std::string base) : m_s(skeleton), m_base(std::move(base)) {}

    void top(const Line& line)
    {
        const std::string& word = line.tokens[0].text;
        // Both are cleared before the word is looked at, so an indented line after a bone, slot or
        // event is refused instead of joining an earlier skin or animation.
        m_skin = nullptr;
        m_animation = nullptr;
        if (word == "skeleton") {
            // An empty base doubles as the sign that no 'skeleton' line has been seen; the check
            // further down and the one in finish() use it the same way.
            if (!m_s.base.empty())
                line.fail("a second 'skeleton' line");
            Options options(line, 1);
            m_s.base = options.word(0, "base path");
            // For a template the base comes from the caller, and the words after "fill" are
            // patterns, so the check for extra words is made only in the other branch.
            if (m_s.base == "fill") {
                if (m_base.empty())
                    line.fail("a template (skeleton fill PATTERN) is built only for required names");
                m_s.base = m_base;
            } else if (options.positional().size() > 1) {
                line.fail("unexpected '" + options.positional()[1].text + "'");
            }
            m_s.where = line.where();
            m_s.maxPage = options.integer("page", 2048);
            m_s.padding = options.integer("padding", 2);
            // A power of two shares no bit with the number below it: 2048 & 2047 is 0, while 96 &
            // 95 is 64 and is refused.
            if (m_s.maxPage < 64 || m_s.maxPage > 4096 || (m_s.maxPage & (m_s.maxPage - 1)))
                line.fail("page= wants a power of two from 64 to 4096");
            options.finish();
            Output::checkPath(m_s.base + ".json", line.where());
            return;
        }
        if (m_s.base.empty())
            line.fail("the description begins with 'skeleton BASE'");
        Options options(line, 1);
        const std::string& name = options.word(0, "name");
        if (word == "bone") {
            BoneDef bone;
            bone.name = name;
            bone.parent = options.text("parent");
            if (m_bones.count(name))
                line.fail("bone '" + name + "' defined twice");
            if (m_s.bones.empty() && !bone.parent.empty())
                line.fail("the first bone is the root and has no parent");
            // Parents have to come first, so the bones end up listed parent before child.
            // SkeletonPose builds its world transforms in one pass and depends on that order.
            if (!m_s.bones.empty() && !m_bones.count(bone.parent))
                line.fail("bone '" + name + "' needs parent= naming a bone defined above");
            bone.x = options.number("x", 0), bone.y = options.number("y", 0);
            bone.rotation = options.number("rotation", 0);
            bone.scaleX = options.number("scaleX", 1), bone.scaleY = options.number("scaleY", 1);
            bone.shearX = options.number("shearX", 0), bone.shearY = options.number("shearY", 0);
            bone.length = options.number("length", 0);
            m_bones.insert(name);
            m_s.bones.push_back(bone);
        } else if (word == "slot") {
            SlotDef slot;
            slot.name = name;
            slot.bone = options.text("bone");
            if (!m_bones.count(slot.bone))
                line.fail("slot '" + name + "' needs bone= naming a bone");
            if (m_slots.count(name))
                line.fail("slot '" + name + "' defined twice");
            slot.attachment = options.text("attachment");
            std::string colour = options.text("color");
            if (!colour.empty())
                slot.colour = Colour::parse(line, colour, 0).hex();
            slot.blend = options.text("blend", "normal");
            if (slot.blend != "normal" && slot.blend != "additive" && slot.blend != "multiply" && slot.blend != "screen")
                line.fail("blend= is normal, additive, multiply or screen");
            // SlotDef has no place of its own, so the line is kept here for the message finish()
            // gives about a bad setup attachment.
            m_slots[name] = line.where();
            m_s.slots.push_back(slot);
        } else if (word == "event") {
            EventDef event;
            event.name = name;
            event.intValue = options.integer("int", 0);
            event.floatValue = options.number("float", 0);
            event.stringValue = options.text("string");
            for (const EventDef& other : m_s.events)
                if (other.name == name)
                    line.fail("event '" + name + "' defined twice");
            m_s.events.push_back(event);
        } else if (word == "skin") {
            for (SkinDef& other : m_s.skins)
                if (other.name == name)
                    line.fail("skin '" + name + "' defined twice");
            m_s.skins.push_back(SkinDef{name, {}});
            // Points into the vector, so it stays good only while push_back() does not reallocate;
            // SkeletonManifest::parse() reserves the room for that. The same holds for m_animation
            // below.
            m_skin = &m_s.skins.back();
        } else if (word == "animation") {
            for (AnimationDef& other : m_s.animations)
                if (other.name == name)
                    line.fail("animation '" + name + "' defined twice");
            m_s.animations.push_back(AnimationDef{name, {}, {}, line.where()});
            m_animation = &m_s.animations.back();
        } else {
            line.fail("expected skeleton, bone, slot, event, skin or animation");
        }
        if (options.positional().size() > 1)
            line.fail("unexpected '" + options.positional()[1].text + "'");
        options.finish();
    }

    void indented(const Line& line)
    {
        if (m_skin)
            attachment(line);
        else if (m_animation)
            timeline(line);
        else
            line.fail("an indented line belongs under a 'skin' or 'animation' line");
    }

    // Checks that need the whole description. A region may be drawn further down than the
    // attachment that uses it, and a slot names its attachment before a skin supplies it, so
    // neither can be judged line by line. It also fills in the attachment sizes, so the skeleton
    // is not complete until this has run.
    void finish()
    {
        if (m_s.base.empty())
            throw SourceError("empty skeleton description");
        if (m_s.bones.empty())
            throw SourceError(m_s.where + ": a skeleton needs bones");
        bool hasDefault = false;
        for (const SkinDef& skin : m_s.skins)
            hasDefault = hasDefault || skin.name == "default";
        if (!hasDefault)
            throw SourceError(m_s.where + ": a skeleton needs a 'default' skin");
        // Regions named without a picture must be drawn by another line.
        std::map<std::string, const RegionDef*> regions;
        for (const RegionDef& region : m_s.regions)
            regions[region.name] = &region;
        for (SkinDef& skin : m_s.skins)
            for (AttachmentDef& a : skin.attachments) {
                // A bounding box has no region to look up, and its width and height stay 0.
                if (!a.polygon.empty())
                    continue;
                auto it = regions.find(a.region);
                if (it == regions.end())
                    throw SourceError(a.where + ": region '" + a.region + "' is never drawn (give KIND WxH COLOUR)");
                // An attachment that only reuses a region has no size on its own line; it takes
                // the size of the line that drew the picture.
                a.width = it->second->width;
                a.height = it->second->height;
            }
        for (const SlotDef& slot : m_s.slots)
            if (!slot.attachment.empty() && !hasAttachment(slot.name, slot.attachment))
                throw SourceError(m_slots[slot.name] + ": no skin has attachment '" + slot.attachment + "' in slot '" +
                                  slot.name + "'");
        // An attachment key with empty text hides the slot, so it needs no match. Other names must
        // exist for that slot in at least one skin, not in each of them.
        for (const AnimationDef& animation : m_s.animations)
            for (const TimelineDef& timeline : animation.timelines)
                if (timeline.type == "attachment")
                    for (const KeyDef& key : timeline.keys)
                        if (!key.text.empty() && !hasAttachment(timeline.target, key.text))
                            throw SourceError(timeline.where + ": no skin has attachment '" + key.text + "' in slot '" +
                                              timeline.target + "'");
    }

private:
    bool hasAttachment(const std::string& slot, const std::string& name) const
    {
        for (const SkinDef& skin : m_s.skins)
            for (const AttachmentDef& a : skin.attachments)
                if (a.slot == slot && a.name == name)
                    return true;
        return false;
    }

    // Reads one line under a skin. Two words reuse a picture drawn by another line, four with
    // "boundingbox" give a polygon, and five or six also draw a new region.
    void attachment(const Line& line)
    {
        Options options(line, 0);
        AttachmentDef a;
        a.slot = options.word(0, "slot");
        a.name = options.word(1, "attachment name");
        a.where = line.where();
        if (!m_slots.count(a.slot))
            line.fail("slot '" + a.slot + "' is not defined above");
        for (const AttachmentDef& other : m_skin->attachments)
            if (other.slot == a.slot && other.name == a.name)
                line.fail("attachment '" + a.name + "' given twice in slot '" + a.slot + "' of this skin");
        // The skin name keeps pictures apart: attachment "hat" uses region "hat" in the default
        // skin but "red/hat" in skin "red". Give region= to share one picture between skins.
        std::string fallback = m_skin->name == "default" ? a.name : m_skin->name + "/" + a.name;
        a.region = options.text("region", fallback);
        a.x = options.number("x", 0), a.y = options.number("y", 0);
        a.rotation = options.number("rotation", 0);
        a.scaleX = options.number("scaleX", 1), a.scaleY = options.number("scaleY", 1);
        const auto& words = options.positional();
        // Tested before the general case, which would refuse four words as an incomplete drawing.
        if (words.size() == 4 && words[2].text == "boundingbox") {
            a.polygon = parseNumberList(line, words[3].text);
            // Three corners are the least that enclose an area, so six numbers pass, while four
            // are too few and seven leave an x without its y.
            if (a.polygon.size() < 6 || a.polygon.size() % 2 != 0)
                line.fail("a bounding box is SLOT NAME boundingbox X1,Y1,X2,Y2,X3,Y3[,...]");
            // Drops the fallback name set above, since a polygon uses no picture.
            a.region.clear();
        } else if (words.size() > 2) {
            if (words.size() < 5 || words.size() > 6)
                line.fail("a drawn attachment is SLOT NAME KIND WxH COLOUR [LABEL]");
            RegionDef region;
            region.name = a.region;
            region.where = line.where();
            parseSize(line, words[3].text, region.width, region.height);
            // The hash is taken from the base path and region name, not from the line's position,
            // so moving lines about leaves it unchanged, while each base a template fills gets its
            // own input.
            region.style = Style::parse(options, words[2].text, words[4].text, words.size() > 5 ? words[5].text : "",
                                        hashName(m_s.base + "/" + a.region));
            region.style.name = region.name;
            // Regions of all skins share one list and are found by name alone, so a name may be
            // drawn once in the whole skeleton, even with the same picture.
            for (const RegionDef& other : m_s.regions)
                if (other.name == region.name)
                    line.fail("region '" + region.name + "' is drawn twice (see " + other.where + "); name it with region=");
            m_s.regions.push_back(region);
        }
        options.finish();
        m_skin->attachments.push_back(a);
    }

    void timeline(const Line& line)
    {
        const std::string& type = line.tokens[0].text;
        // An event line has no target, so its keys start right after the type; the other types
        // have a bone or slot name in between. "rotate arm" has two tokens and fails the next
        // check for want of a key.
        size_t firstKey = type == "event" ? 1 : 2;
        if (line.tokens.size() <= firstKey)
            line.fail("a timeline needs keys T:VALUE");
        std::vector<KeyDef> keys;
        for (size_t i = firstKey; i < line.tokens.size(); ++i) {
            // "0.5:10,20:ease" splits into time 0.5, value "10,20" and curve "ease". The colon is
            // the separator here, so a value cannot contain one.
            std::vector<std::string> parts = split(line.tokens[i].text, ':');
            if (parts.size() < 2 || parts.size() > 3)
                line.fail("'" + line.tokens[i].text + "' is not a key T:VALUE[:CURVE]");
            KeyDef key;
            key.time = parseNumber(line, parts[0]);
            // Equal times are allowed; only a step back, or a first key below zero, is refused.
            if (key.time < 0 || (!keys.empty() && key.time < keys.back().time))
                line.fail("key times must not decrease");
            if (parts.size() == 3) {
                if (type == "attachment" || type == "event")
                    line.fail("attachment and event keys take no curve");
                key.curve = parseCurve(line, parts[2]);
            }
            // The type is checked here, once per key. At least one key is certain by now, so an
            // unknown type cannot slip through to the target lookup below.
            if (type == "rotate") {
                key.values = {parseNumber(line, parts[1])};
            } else if (type == "translate" || type == "scale" || type == "shear") {
                key.values = parseNumberList(line, parts[1]);
                if (key.values.size() != 2)
                    line.fail("a " + type + " key is T:X,Y");
            } else if (type == "attachment") {
                key.text = parts[1] == "-" ? "" : parts[1];
            } else if (type == "color") {
                key.text = Colour::parse(line, parts[1], 0).hex();
            } else if (type == "event") {
                key.text = parts[1];
                bool known = false;
                // Looks only at events read so far, so the 'event' line must stand above the
                // animation that fires it.
                for (const EventDef& event : m_s.events)
                    known = known || event.name == key.text;
                if (!known)
                    line.fail("event '" + key.text + "' is not defined (add an 'event' line)");
            } else {
                line.fail("expected rotate, translate, scale, shear, attachment, color or event");
            }
            keys.push_back(key);
        }
        if (type == "event") {
            // Event keys from several lines gather in one list for the animation, whereas the
            // other types allow one line per target.
            m_animation->events.insert(m_animation->events.end(), keys.begin(), keys.end());
            return;
        }
        const std::string& target = line.tokens[1].text;
        bool slot = type == "attachment" || type == "color";
        // The type decides which table the target is looked up in: a bone and a slot may share a
        // name, and "color arm" means the slot while "rotate arm" means the bone.
        if (slot ? !m_slots.count(target) : !m_bones.count(target))
            line.fail(std::string(slot ? "slot" : "bone") + " '" + target + "' is not defined");
        for (const TimelineDef& other : m_animation->timelines)
            if (other.type == type && other.target == target)
                line.fail("a second " + type + " timeline for '" + target + "'");
        m_animation->timelines.push_back(TimelineDef{type, target, keys, line.where()});
    }

    // Belongs to the caller and must outlive the parser, which writes into it line by line.
    SkeletonDef& m_s;
    // Used only when the description says "skeleton fill"; empty means that no base was supplied.
    std::string m_base;
    std::set<std::string> m_bones;
    std::map<std::string, std::string> m_slots; // name -> where
    // At most one of these two is set, and it names the owner of the indented lines that follow.
    SkinDef* m_skin = nullptr;
    AnimationDef* m_animation = nullptr;
};

std::string baseName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool hasChineseLabels(const SkeletonDef& skeleton)
{
    for (const RegionDef& region : skeleton.regions)
        if (!region.style.zhLabel.empty())
            return true;
    return false;
}

// Writes the pages, the atlas and the JSON under prefix ("" or the language folder); the
// language's pages take the regions' zh= labels where they have one.
void write(const SkeletonDef& skeleton, const std::vector<AtlasPage>& pages, const std::string& prefix, Output& output)
{
    const bool chinese = !prefix.empty();
    // Keeps the closing slash: for "game/skeleton/hero" this is "game/skeleton/", and it is empty
    // when the base has no folder. Page file names are added to it.
    std::string folder = skeleton.base.substr(0, skeleton.base.size() - baseName(skeleton.base).size());
    for (const AtlasPage& page : pages) {
        Canvas canvas(page.width, page.height);
        for (const PlacedRegion& placed : page.regions) {
            // A copy, so that the swapped label does not stay in the skeleton.
            Style style = placed.region->style;
            if (chinese && !style.zhLabel.empty())
                style.label = style.zhLabel;
            Painter::paint(canvas, style, placed.x, placed.y, placed.region->width, placed.region->height);
        }
        // Asked after the painting loop, since it depends on what was put on the canvas.
        if (canvas.hasWords())
            output.noteWords(prefix + folder + page.file);
        output.write(prefix + folder + page.file, canvas.png(), skeleton.where);
    }
    output.write(prefix + skeleton.base + ".atlas", AtlasPacker::atlasText(pages), skeleton.where);
    output.write(prefix + skeleton.base + ".json", SkeletonWriter::json(skeleton, ""), skeleton.where);
}

void build(const SkeletonDef& skeleton, Output& output)
{
    // Packed once for both languages: a zh= label changes what is painted in a region but not its
    // size or place, so the same atlas text fits both sets of pages.
    std::vector<AtlasPage> pages =
        AtlasPacker::pack(skeleton.regions, skeleton.maxPage, skeleton.padding, baseName(skeleton.base));
    write(skeleton, pages, "", output);
    if (hasChineseLabels(skeleton))
        write(skeleton, pages, kChineseFolder, output);
}

} // namespace

SkeletonDef SkeletonManifest::parse(const std::string& name, const std::string& text, const std::string& base)
{
    SkeletonDef skeleton;
    Parser parser(skeleton, base);
    // Skins and animations are held by pointer while their lines are read: reserve room.
    std::vector<Line> lines = SourceFile::parse(name, text);
    // Each line adds at most one skin or one animation, so the number of lines is always enough
    // and the vectors never move during the loop.
    skeleton.skins.reserve(lines.size());
    skeleton.animations.reserve(lines.size());
    for (const Line& line : lines) {
        if (line.indented)
            parser.indented(line);
        else
            parser.top(line);
    }
    parser.finish();
    return skeleton;
}

namespace {

// Shared by addJob(), which fills it, and built(), which searches it. Being a map, it leaves the
// address of an entry alone when others are added, so pointers from built() stay good; adding the
// same base again overwrites the entry in place.
std::map<std::string, SkeletonDef>& builtSkeletons()
{
    static std::map<std::string, SkeletonDef> skeletons;
    return skeletons;
}

void addJob(SkeletonDef skeleton, std::vector<Job>& jobs)
{
    builtSkeletons()[skeleton.base] = skeleton;
    // Planned at reading time, long before the job writes anything, because fill() looks at the
    // plan to decide which bases are still free.
    Sources::plan(skeleton.base + ".json");
    Sources::plan(skeleton.base + ".atlas");
    Sources::plan(skeleton.base + ".png");
    if (hasChineseLabels(skeleton))
        for (const char* kind : {".json", ".atlas", ".png"})
            Sources::plan(kChineseFolder + skeleton.base + kind);
    // Copied out first, because the next line moves the skeleton into the job. The job then owns
    // its data and does not depend on the entry kept for built().
    std::string where = skeleton.where;
    jobs.push_back(Job{where, [skeleton = std::move(skeleton)](Output& output) { build(skeleton, output); }});
}

} // namespace

const SkeletonDef* SkeletonManifest::built(const std::string& base)
{
    auto it = builtSkeletons().find(base);
    return it == builtSkeletons().end() ? nullptr : &it->second;
}

void SkeletonManifest::read(const std::string& file, std::vector<Job>& jobs, std::vector<SkeletonTemplate>& templates)
{
    std::string text = readWholeFile(file);
    std::vector<Line> lines = SourceFile::parse(file, text);
    // The template test looks at the tokens alone, before parse(), because parsing "skeleton fill"
    // without a base is an error.
    if (!lines.empty() && lines[0].tokens.size() >= 2 && lines[0].tokens[0].text == "skeleton" &&
        lines[0].tokens[1].text == "fill") {
        SkeletonTemplate entry{file, text, {}};
        // Words with '=' are options such as page=1024; the rest are patterns. "skeleton fill A B
        // page=1024" gives A and B.
        for (size_t i = 2; i < lines[0].tokens.size(); ++i)
            if (lines[0].tokens[i].text.find('=') == std::string::npos)
                entry.patterns.push_back(lines[0].tokens[i].text);
        if (entry.patterns.empty())
            lines[0].fail("a template names the patterns it fills: skeleton fill PATTERN ...");
        (void)parse(file, text, "game/skeleton/template/check"); // faults show even when nothing matches
        templates.push_back(std::move(entry));
        return;
    }
    addJob(parse(file, text), jobs);
}

void SkeletonManifest::fill(const std::vector<SkeletonTemplate>& templates, const std::vector<std::string>& required,
                            std::vector<Job>& jobs)
{
    for (const SkeletonTemplate& entry : templates)
        for (const std::string& base : required) {
            // Leaves alone what an ordinary description builds, and also what an earlier template
            // has just filled, so the first matching template wins.
            if (Sources::isPlanned(base + ".json"))
                continue;
            for (const std::string& pattern : entry.patterns)
                if (RequiredList::matches(pattern, base)) {
                    // The text is parsed afresh for each base, because the base enters the output
                    // paths and the hash given to each drawn region.
                    addJob(parse(entry.file, entry.text, base), jobs);
                    // One match is enough; without this a base matching two patterns would be
                    // queued twice.
                    break;
                }
        }
}

} // namespace content
