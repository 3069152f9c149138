/*
 * Draws a skeleton's setup pose in a chosen skin as one picture, trimmed to what is visible.
 * draw() first collects a Piece per visible slot and the bounds of them all, since the scale must
 * be known before painting starts. It then paints the pieces in slot order, so later slots cover
 * earlier ones, and cuts out the inked part. Each picture passes through chained Affine steps:
 * region pixels, bone, world, canvas.
 */
#include "SkeletonPose.h"

#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

namespace content {

namespace {

// x' = a x + b y + tx, y' = c x + d y + ty
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // This transform is applied first and outer second, so the order matters: doubling and then
    // moving by 5 takes 3 to 11, the reverse gives 16.
    Affine then(const Affine& outer) const
    {
        return Affine{outer.a * a + outer.b * c, outer.a * b + outer.b * d, outer.c * a + outer.d * c,
                      outer.c * b + outer.d * d, outer.a * tx + outer.b * ty + outer.tx,
                      outer.c * tx + outer.d * ty + outer.ty};
    }
    void apply(double x, double y, double& outX, double& outY) const
    {
        outX = a * x + b * y + tx;
        outY = c * x + d * y + ty;
    }
};

constexpr double kDegrees = 3.14159265358979323846 / 180;

// The bones' world transforms in the setup pose (transform mode normal).
std::map<std::string, Affine> worldBones(const SkeletonDef& skeleton)
{
    std::map<std::string, Affine> world;
    // One pass is enough because a parent is listed before its children. A bone whose parent is
    // not found, such as the root, takes its local transform as its world one.
    for (const BoneDef& bone : skeleton.bones) {
        const double rx = (bone.rotation + bone.shearX) * kDegrees, ry = (bone.rotation + 90 + bone.shearY) * kDegrees;
        Affine local{std::cos(rx) * bone.scaleX, std::cos(ry) * bone.scaleY, std::sin(rx) * bone.scaleX,
                     std::sin(ry) * bone.scaleY, bone.x, bone.y};
        auto parent = world.find(bone.parent);
        world[bone.name] = parent == world.end() ? local : local.then(parent->second);
    }
    return world;
}

// Region pixels (y down, origin at the top left) to world space (y up).
Affine regionToWorld(const AttachmentDef& a, const Affine& bone)
{
    const double r = a.rotation * kDegrees;
    // Puts the picture's middle at the origin and turns y upwards: at scale 1 a 100x40 picture has
    // its top left pixel corner at (-50, 20) and its bottom right at (50, -20).
    Affine centre{a.scaleX, 0, 0, -a.scaleY, -a.width / 2.0 * a.scaleX, a.height / 2.0 * a.scaleY};
    Affine turn{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), a.x, a.y};
    return centre.then(turn).then(bone);
}

double slotAlpha(const SlotDef& slot)
{
    if (slot.colour.size() != 8)
        return 1;
    // The last two hex digits are the alpha: "ffffff80" gives 128 / 255, about 0.5.
    return std::strtol(slot.colour.substr(6, 2).c_str(), nullptr, 16) / 255.0;
}

struct Piece {
    const SlotDef* slot;
    const AttachmentDef* attachment;
    Affine toWorld;
};

} // namespace

// The given skin is searched before "default", and the first match decides: a bounding box there
// gives null even if the default skin has a picture. The result points into skeleton.
const AttachmentDef* SkeletonPose::setupAttachment(const SkeletonDef& skeleton, const std::string& skin,
                                                   const SlotDef& slot)
{
    if (slot.attachment.empty())
        return nullptr;
    for (const std::string& name : {skin, std::string("default")})
        for (const SkinDef& def : skeleton.skins)
            if (def.name == name)
                for (const AttachmentDef& a : def.attachments)
                    if (a.slot == slot.name && a.name == slot.attachment)
                        return a.polygon.empty() ? &a : nullptr;
    return nullptr;
}

std::unique_ptr<Canvas> SkeletonPose::draw(const SkeletonDef& skeleton, const std::string& skin, const Worn& worn,
                                           int side)
{
    const std::map<std::string, Affine> bones = worldBones(skeleton);
    std::map<std::string, const RegionDef*> regions;
    for (const RegionDef& region : skeleton.regions)
        regions[region.name] = &region;

    std::vector<Piece> pieces;
    // The bounds start inside out, so the first corner sets all four.
    double left = std::numeric_limits<double>::max(), right = -left, bottom = left, top = -left;
    for (const SlotDef& slot : skeleton.slots) {
        const AttachmentDef* a = setupAttachment(skeleton, skin, slot);
        if (!a || !regions.count(a->region))
            continue;
        Piece piece{&slot, a, regionToWorld(*a, bones.at(slot.bone))};
        // All four corners are needed, as a turned picture may reach furthest with any of them.
        for (auto [u, v] : {std::pair{0, 0}, {a->width, 0}, {0, a->height}, {a->width, a->height}}) {
            double x = 0, y = 0;
            piece.toWorld.apply(u, v, x, y);
            left = std::min(left, x), right = std::max(right, x);
            bottom = std::min(bottom, y), top = std::max(top, y);
        }
        pieces.push_back(piece);
    }
    if (pieces.empty())
        return std::make_unique<Canvas>(1, 1);

    // The whole pose at about `side` pixels, then cut to its ink.
    const double scale = side / std::max(right - left, top - bottom);
    // The 2 extra pixels are a margin of one on each side, matched by the 1 in toCanvas. A pose of
    // 200x100 units with side 100 has scale 0.5 and gets a 102x52 canvas.
    const int width = std::max(1, int(std::ceil((right - left) * scale)) + 2);
    const int height = std::max(1, int(std::ceil((top - bottom) * scale)) + 2);
    Canvas pose(width, height);
    const Affine toCanvas{scale, 0, 0, -scale, 1 - left * scale, 1 + top * scale};
    cairo_t* cr = pose.context();
    for (const Piece& piece : pieces) {
        const AttachmentDef& a = *piece.attachment;
        Canvas picture(a.width, a.height);
        // When worn returns true its drawing is kept; otherwise the region's own style is painted.
        if (!worn || !worn(piece.slot->name, picture))
            Painter::paint(picture, regions.at(a.region)->style, 0, 0, a.width, a.height);
        const Affine m = piece.toWorld.then(toCanvas);
        // Cairo's matrix goes column by column, hence c before b.
        cairo_matrix_t matrix{m.a, m.c, m.b, m.d, m.tx, m.ty};
        cairo_save(cr);
        cairo_transform(cr, &matrix);
        cairo_set_source_surface(cr, picture.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        if (piece.slot->blend == "additive")
            cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_paint_with_alpha(cr, slotAlpha(*piece.slot));
        cairo_restore(cr);
    }

    cairo_surface_flush(pose.surface());
    const unsigned char* data = cairo_image_surface_get_data(pose.surface());
    const int stride = cairo_image_surface_get_stride(pose.surface());
    // Also inside out, so x1 stays below x0 when no pixel counts as ink.
    int x0 = width, x1 = -1, y0 = height, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (data[size_t(y) * size_t(stride) + size_t(x) * 4 + 3] > 8) // ARGB32 in memory order B, G, R, A
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 < x0)
        return std::make_unique<Canvas>(1, 1);
    auto cut = std::make_unique<Canvas>(x1 - x0 + 1, y1 - y0 + 1);
    cairo_set_source_surface(cut->context(), pose.surface(), -x0, -y0);
    cairo_paint(cut->context());
    return cut;
}

} // namespace content
