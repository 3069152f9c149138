/*
 * Makes picker icons from pictures and skeletons that other lines define. notePicture records how
 * a path is drawn; job checks a line's options and returns a job that looks its source up when it
 * runs, so an icon may be read before the picture it shows. The job draws the source large,
 * shrinks it into the box with fit, writes the PNG and notes what it came from. The record of
 * pictures is shared and has no lock, so notePicture calls must end before jobs run on threads.
 */
#include "Thumbnail.h"

#include "Canvas.h"
#include "Output.h"
#include "Painter.h"
#include "SkeletonManifest.h"
#include "SkeletonPose.h"
#include "SourceError.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace content {

namespace {

struct DrawnPicture {
    Style style;
    int width = 0, height = 0;
};

// Built on first use and kept until exit. Map entries do not move, so pointers from drawnPicture
// stay valid when more pictures are added.
std::map<std::string, DrawnPicture>& drawnPictures()
{
    static std::map<std::string, DrawnPicture> pictures;
    return pictures;
}

const DrawnPicture* drawnPicture(const std::string& path)
{
    auto it = drawnPictures().find(path);
    return it == drawnPictures().end() ? nullptr : &it->second;
}

struct Request {
    std::string path, of, skin, where;
    std::vector<std::pair<std::string, int>> wear; // clothes folder, item number
    bool glow = false;
    int width = 0, height = 0;
};

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The worn pictures by slot: for each slot showing a ".../SLOT/clothes000" region, the first wear folder
// that has the slot's picture of its item.
std::map<std::string, std::string> wornPictures(const Request& request, const SkeletonDef& skeleton)
{
    std::map<std::string, std::string> worn;
    std::vector<bool> used(request.wear.size(), false);
    for (const SlotDef& slot : skeleton.slots) {
        const AttachmentDef* a = SkeletonPose::setupAttachment(skeleton, request.skin, slot);
        if (!a || (a->name != slot.name + "/clothes000" && !endsWith(a->name, "/" + slot.name + "/clothes000")))
            continue;
        // Folders are tried in wear= order and the first with a picture for the slot wins. For
        // slot hat and item 4, folder a gives a/hat/cloth004_hat.png.
        for (size_t i = 0; i < request.wear.size(); ++i) {
            char file[200];
            std::snprintf(file, sizeof file, "/%s/cloth%03d_%s.png", slot.name.c_str(), request.wear[i].second,
                          slot.name.c_str());
            const std::string path = request.wear[i].first + file;
            const DrawnPicture* picture = drawnPicture(path);
            if (!picture)
                continue;
            // makeSkeleton paints the picture at its own size onto the region, so with another
            // size it would not cover the region exactly.
            if (picture->width != a->width || picture->height != a->height)
                throw SourceError(request.where + ": " + path + " is not the size of the region of slot " + slot.name);
            worn[slot.name] = path;
            used[i] = true;
            break;
        }
    }
    // An entry that dressed no slot is an error, so an icon does not quietly lack clothes. This
    // also catches an entry whose slots were all taken by earlier ones.
    for (size_t i = 0; i < used.size(); ++i)
        if (!used[i])
            throw SourceError(request.where + ": wear=" + request.wear[i].first + ": no picture of item " +
                              std::to_string(request.wear[i].second) + " fits a slot of " + request.of);
    return worn;
}

// Draws a figure whole into the box, centred, with the margin on every side.
void fit(Canvas& canvas, Canvas& figure, double margin)
{
    // The smaller ratio makes both sides fit: 400 by 200 into 100 by 100 with margin 0.06 gives
    // min(0.22, 0.44), so the figure is 88 by 44, placed at 6, 28.
    const double scale = std::min(canvas.width() * (1 - 2 * margin) / figure.width(),
                                  canvas.height() * (1 - 2 * margin) / figure.height());
    cairo_t* cr = canvas.context();
    cairo_save(cr);
    // Translating before scaling keeps the offset in canvas pixels.
    cairo_translate(cr, (canvas.width() - figure.width() * scale) / 2, (canvas.height() - figure.height() * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, figure.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A golden disc with a ring, behind a chosen figure.
void glow(Canvas& canvas)
{
    cairo_t* cr = canvas.context();
    const double cx = canvas.width() / 2.0, cy = canvas.height() / 2.0, line = std::max(2.0, std::min(cx, cy) / 12);
    // Half the ring's width lies outside r: in 100 by 100, line is 4.17 and r about 45.9, so the
    // ring ends at 48, 2 pixels from the edge.
    const double r = std::min(cx, cy) - line / 2 - 2; // the outermost pixels stay clear
    cairo_arc(cr, cx, cy, r, 0, 2 * 3.14159265358979323846);
    cairo_pattern_t* light = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 0.96, 0.75, 1);
    cairo_pattern_add_color_stop_rgba(light, 1, 1, 0.86, 0.45, 1);
    cairo_set_source(cr, light);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(light);
    cairo_set_source_rgba(cr, 0.93, 0.68, 0.12, 1);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

void makePicture(const Request& request, Output& output)
{
    const DrawnPicture* target = drawnPicture(request.of);
    if (!target)
        throw SourceError(request.where + ": of=" + request.of + ": no picture line draws it");
    // Painted at the picture's own size and then shrunk, so borders and lettering keep the
    // proportions they have in the picture itself.
    Canvas full(target->width, target->height);
    Painter::paint(full, target->style, 0, 0, target->width, target->height);
    Canvas canvas(request.width, request.height);
    fit(canvas, full, 0.06);
    output.write(request.path, canvas.png(), request.where);
    output.noteThumbnail(request.path, request.of);
}

void makeSkeleton(const Request& request, const SkeletonDef& skeleton, Output& output)
{
    // A missing skin= is accepted; a given name has to match one of the skeleton's skins exactly.
    bool hasSkin = request.skin.empty();
    for (const SkinDef& skin : skeleton.skins)
        hasSkin = hasSkin || skin.name == request.skin;
    if (!hasSkin)
        throw SourceError(request.where + ": " + request.of + " has no skin '" + request.skin + "'");
    const std::map<std::string, std::string> worn = wornPictures(request, skeleton);
    // Paints the slot's worn picture and returns true, or leaves region alone and returns false.
    // The picture is not null, as worn holds just paths that wornPictures found and nothing
    // removes them from the map.
    auto wear = [&worn](const std::string& slot, Canvas& region) {
        auto it = worn.find(slot);
        if (it == worn.end())
            return false;
        const DrawnPicture* picture = drawnPicture(it->second);
        Painter::paint(region, picture->style, 0, 0, picture->width, picture->height);
        return true;
    };
    std::unique_ptr<Canvas> figure =
        SkeletonPose::draw(skeleton, request.skin, wear, 4 * std::max(request.width, request.height));
    Canvas canvas(request.width, request.height);
    if (request.glow)
        glow(canvas);
    fit(canvas, *figure, request.glow ? 0.12 : 0.06);
    output.write(request.path, canvas.png(), request.where);

    std::string madeFrom = request.of;
    if (!request.skin.empty())
        madeFrom += " skin=" + request.skin;
    std::vector<std::string> pictures;
    for (const auto& [slot, path] : worn)
        pictures.push_back(path);
    // worn runs in slot order, so the paths get an order of their own here; the note then reads
    // like SKELETON skin=S worn=A.png,B.png.
    std::sort(pictures.begin(), pictures.end());
    for (size_t i = 0; i < pictures.size(); ++i)
        madeFrom += (i ? "," : " worn=") + pictures[i];
    output.noteThumbnail(request.path, madeFrom);
}

// a/b:4,c:12 gives (a/b, 4) and (c, 12), and an empty text gives no entries. The last colon splits
// an entry, so a folder name may itself hold colons. An empty entry between two commas fails.
std::vector<std::pair<std::string, int>> parseWear(const Line& line, const std::string& text)
{
    std::vector<std::pair<std::string, int>> wear;
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        const std::string entry = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t colon = entry.rfind(':');
        int number = 0;
        if (colon == std::string::npos || colon == 0 || std::sscanf(entry.c_str() + colon + 1, "%d", &number) != 1 ||
            number < 1)
            line.fail("wear= is FOLDER:N[,FOLDER:N...] (a clothes folder and an item number)");
        wear.emplace_back(entry.substr(0, colon), number);
        start = comma == std::string::npos ? text.size() : comma + 1;
    }
    return wear;
}

} // namespace

void Thumbnail::notePicture(const std::string& path, const Style& style, int width, int height)
{
    // A later call for the same path replaces the earlier style and size.
    drawnPictures()[path] = DrawnPicture{style, width, height};
}

void Thumbnail::readOptions(Options& options)
{
    // These must stay the same options that job reads, so one added there belongs here too.
    options.text("of");
    options.text("skin");
    options.text("wear");
    options.flag("glow", false);
}

Job Thumbnail::job(const Line& line, Options& options, const std::string& path, int width, int height)
{
    Request request;
    request.path = path;
    request.where = line.where();
    request.width = width, request.height = height;
    request.of = options.text("of");
    request.skin = options.text("skin");
    request.wear = parseWear(line, options.text("wear"));
    request.glow = options.flag("glow", false);
    if (request.of.empty())
        line.fail("a thumb names what it shows with of=PICTURE or of=SKELETON");
    const bool picture = endsWith(request.of, ".png");
    if (picture && (!request.skin.empty() || !request.wear.empty() || request.glow))
        line.fail("skin=, wear= and glow= belong to the thumb of a skeleton");
    // The job holds its own copy of the request, so it does not depend on line and options living
    // until it runs.
    return Job{request.where, [request, picture](Output& output) {
                   if (picture) {
                       makePicture(request, output);
                       return;
                   }
                   const SkeletonDef* skeleton = SkeletonManifest::built(request.of);
                   if (!skeleton)
                       throw SourceError(request.where + ": of=" + request.of + ": no skeleton is built there");
                   makeSkeleton(request, *skeleton, output);
               }};
}

} // namespace content
