/*
 * Finds an item drawing by name and paints it so that it stays inside its box. One table ties each
 * name to a drawing function and the parts it accepts. Paint first draws the item on a scratch
 * canvas to measure its ink, shrinks or moves the box if the ink passes the margin, and then draws
 * again on the real canvas; a second table exempts drawings meant to reach the edges. A fitted
 * drawing runs twice per paint, so it has to give the same picture both times for the measurement
 * to hold.
 */
#include "ItemArt.h"

#include "ArtDrawings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace content {

namespace {

struct NamedArt {
    const char* name;
    ItemArt::Draw draw;
    const char* parts; // worn pieces, blank-separated; "*" takes any slot name
};

// Searched from the top, so the first entry with a name wins, and names() lists them in this
// order. An empty parts text means only the whole item can be asked for.
const NamedArt kArts[] = {
    {"crown", art::crown, "hat hath hatq"},
    {"hat", art::hat, "hat hath hatq"},
    {"cap", art::cap, "hat hath hatq"},
    {"hair", art::hair, "back front"},
    {"mask", art::mask, "mask maskx maskq"},
    {"dress", art::dress, "body bodyh bodyq skirt skirth skirtq arml armr"},
    {"suit", art::suit, "*"},
    {"glove", art::glove, ""},
    {"cape", art::cape, ""},
    {"shoes", art::shoes, "shoesl shoeslh shoesr shoesrh"},
    {"accessory", art::accessory, ""},
    {"scarf", art::scarf, ""},
    {"wand", art::wand, ""},
    {"hand", art::hand, ""},
    {"fingertip", art::fingertip, ""},
    {"pinchhand", art::pinchhand, "palm thumb index"},
    {"palm", art::palm, ""},
    {"forearm", art::forearm, ""},
    {"basket", art::basket, ""},
    {"paint", art::paint, "bling"},
    {"eyeshadow", art::eyeshadow, "a b lids"},
    {"blush", art::blush, "a b pair"},
    {"lipstick", art::lipstick, "a b"},
    {"eyebrow", art::eyebrow, "a b"},
    {"funnyface", art::funnyface, ""},
    {"expression", art::expression, "round wink star tongue o grin puff"},
    {"makeuptool", art::makeuptool, "pencil shadow blush"},
    {"freckles", art::freckles, ""},
    {"sponge", art::sponge, ""},
    {"eraser", art::eraser, "base"},
    {"facepart", art::facepart, "eye nose mouth"},
    {"frame", art::frame, ""},
    {"swatch", art::swatch, "a b c"},
    {"sticker", art::sticker, ""},
    {"blossom", art::blossom, ""},
    {"gem", art::gemstone, ""},
    {"lace", art::lace, ""},
    {"postmark", art::postmark, ""},
    {"card", art::card, ""},
    {"photo", art::photo, ""},
    {"nailcolor", art::nailcolor, ""},
    {"glitter", art::glitter, ""},
    {"nailpattern", art::nailpattern, "full"},
    {"naildesign", art::naildesign, "n1 n2 n3 n4 n5"},
    {"nailstyle", art::nailstyle, ""},
    {"nailgloss", art::nailgloss, ""},
    {"nailring", art::nailring, ""},
    {"polish", art::polish, "bling"},
    {"bracelet", art::bracelet, ""},
    {"guitar", art::guitar, "body rim neck"},
    {"guitarhead", art::guitarhead, ""},
    {"guitarstar", art::guitarstar, "pattern"},
    {"pen", art::pen, "gradual"},
    {"cleaner", art::cleaner, ""},
    {"pet", art::pet, ""},
    {"npc", art::npc, ""},
    {"stage", art::stage, ""},
    {"particle", art::particle, ""},
    {"stageeffect", art::stageeffect, ""},
    {"musicnote", art::musicnote, ""},
    {"bomb", art::bomb, ""},
    {"candy", art::candy, "ball stick under"},
    {"furniture", art::furniture, ""},
    {"wallpaper", art::wallpaper, ""},
    {"floor", art::floor, ""},
    {"craft", art::craft, ""},
    {"hubarea", art::hubarea, ""},
    {"photoframe", art::photoframe, ""},
    {"camerabutton", art::camerabutton, "pressed"},
    {"sharebutton", art::sharebutton, "pressed"},
    {"savebutton", art::savebutton, "pressed"},
    {"closebutton", art::closebutton, "pressed"},
    {"skipbutton", art::skipbutton, ""},
    {"padlock", art::padlock, ""},
    {"giftbox", art::giftbox, "box lid"},
    {"homebutton", art::homebutton, "pressed"},
    {"nextbutton", art::nextbutton, "pressed"},
    {"photobutton", art::photobutton, "pressed"},
    {"musicbutton", art::musicbutton, "off"},
    {"ratebutton", art::ratebutton, "pressed"},
    {"moregamebutton", art::moregamebutton, "pressed"},
    {"crownbutton", art::crownbutton, "pressed"},
    {"forparentsbutton", art::forparentsbutton, ""},
    {"emailbutton", art::emailbutton, "pressed"},
    {"contestbutton", art::contestbutton, "pressed"},
    {"likebutton", art::likebutton, "pressed"},
    {"appicon", art::appicon, ""},
    {"bareface", art::bareface, ""},
    {"diy", art::diy, ""},
    {"landscape", art::landscape, ""},
    {"world", art::world, ""},
    {"makerlogo", art::makerlogo, ""},
};

// The result points into the static table, so it stays valid; null means the name is unknown.
const NamedArt* lookup(const std::string& name)
{
    for (const NamedArt& named : kArts)
        if (name == named.name)
            return &named;
    return nullptr;
}

// Drawings meant to meet the edges of their box (part null: every part of the drawing).
struct FillingArt {
    ItemArt::Draw draw;
    const char* part;
};

const FillingArt kFillingArts[] = {
    {art::wallpaper, nullptr},     {art::floor, nullptr},     {art::world, nullptr},
    {art::stage, nullptr},         // scenes
    {art::guitarstar, "pattern"},  {art::nailpattern, "full"}, // tiles
    {art::guitar, "neck"},         // joins the body and the head at its ends
};

// Drawings are matched by function pointer, then by part: guitar with part neck keeps its box,
// while guitar with part body is fitted.
bool fillsItsBox(ItemArt::Draw draw, const ArtItem& item)
{
    for (const FillingArt& filling : kFillingArts)
        if (draw == filling.draw && (!filling.part || item.part == filling.part))
            return true;
    return false;
}

struct Box {
    double x, y, w, h;
};

// Ink fainter than this is left out of a drawing's extent.
constexpr uint32_t kInkAlpha = 8;

// The extent of a drawing's ink in its box's pixels (it may pass the box on any side); false when
// it draws nothing.
bool inkExtent(ItemArt::Draw draw, const ArtItem& item, double w, double h, double& left, double& top,
               double& right, double& bottom)
{
    // Half the longer side is added all round so that ink outside the box is still seen: a 100 by
    // 60 box gets pad 50 and a 200 by 160 scratch canvas. Ink beyond that is cut off and not
    // measured.
    const int pad = int(std::ceil(std::max(w, h) / 2));
    Canvas scratch(int(std::ceil(w)) + 2 * pad, int(std::ceil(h)) + 2 * pad);
    {
        art::ArtFrame frame(scratch, pad, pad, w, h);
        draw(frame.cr(), item);
    }
    // Cairo may hold back drawing, so the surface has to be flushed before its pixel memory is
    // read directly.
    cairo_surface_flush(scratch.surface());
    const unsigned char* data = cairo_image_surface_get_data(scratch.surface());
    const int stride = cairo_image_surface_get_stride(scratch.surface());
    // The starting values are inverted, so the first inked pixel sets all four, and a maxX still
    // at -1 means no ink.
    int minX = scratch.width(), minY = scratch.height(), maxX = -1, maxY = -1;
    for (int row = 0; row < scratch.height(); ++row) {
        // Rows are stepped by the stride in bytes, which can be larger than the width times four.
        const uint32_t* pixels = reinterpret_cast<const uint32_t*>(data + size_t(row) * stride);
        for (int column = 0; column < scratch.width(); ++column)
            if ((pixels[column] >> 24) > kInkAlpha) {
                minX = std::min(minX, column), maxX = std::max(maxX, column);
                minY = std::min(minY, row), maxY = std::max(maxY, row);
            }
    }
    if (maxX < 0)
        return false;
    // Back to box coordinates, with right and bottom one past the last inked pixel: columns 45 to
    // 152 with pad 50 give left -5 and right 103.
    left = minX - pad, top = minY - pad, right = maxX + 1 - pad, bottom = maxY + 1 - pad;
    return true;
}

// The box to draw into so that the whole drawing lies inside the given box with a margin: the
// box itself when it does already, else the box shrunk about its centre as little as needed and
// moved as little as needed.
Box fitted(ItemArt::Draw draw, const ArtItem& item, const Box& box)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!inkExtent(draw, item, box.w, box.h, left, top, right, bottom))
        return box;
    const double margin = std::min(box.w, box.h) < 24 ? 1 : 2;
    if (left >= margin && top >= margin && right <= box.w - margin && bottom <= box.h - margin)
        return box;
    // The tighter side decides, and 1.0 prevents enlarging. For a box 100 wide with margin 2 and
    // ink from -5 to 103, the width gives 96 / 108 = 0.889.
    const double scale = std::min({1.0, (box.w - 2 * margin) / (right - left), (box.h - 2 * margin) / (bottom - top)});
    auto shift = [&](double low, double high, double size) {
        // Scaling about the centre moves that ink to 1.1 and 97.1, so a shift of 0.9 brings it to
        // 2 and 98. The scale already leaves room for both margins, so correcting one side does
        // not push out the other.
        low = size / 2 + scale * (low - size / 2);
        high = size / 2 + scale * (high - size / 2);
        return low < margin ? margin - low : high > size - margin ? size - margin - high : 0.0;
    };
    // The first terms keep the shrunk box centred on the old one: 100 wide at 0.889 starts 5.6
    // further right before the shift.
    return Box{box.x + box.w / 2 * (1 - scale) + shift(left, right, box.w),
               box.y + box.h / 2 * (1 - scale) + shift(top, bottom, box.h), box.w * scale, box.h * scale};
}

} // namespace

// On an unknown name draw keeps its old value, so the result has to be tested before draw is used.
bool ItemArt::find(const std::string& name, Draw& draw)
{
    const NamedArt* named = lookup(name);
    if (named)
        draw = named->draw;
    return named != nullptr;
}

std::string ItemArt::names()
{
    std::string out;
    for (const NamedArt& named : kArts)
        out += (out.empty() ? "" : ", ") + std::string(named.name);
    return out;
}

bool ItemArt::knowsPart(const std::string& name, const std::string& part)
{
    const NamedArt* named = lookup(name);
    if (!named)
        return false;
    // An empty part stands for the whole item, so it is accepted for each known name.
    if (part.empty() || std::string(named->parts) == "*")
        return true;
    // Whole words are compared, so skirt does not match skirth.
    std::istringstream words(named->parts);
    for (std::string word; words >> word;)
        if (word == part)
            return true;
    return false;
}

void ItemArt::paint(Canvas& canvas, Draw draw, const ArtItem& item, double x, double y, double w, double h)
{
    Box box{x, y, w, h};
    if (!fillsItsBox(draw, item))
        box = fitted(draw, item, box);
    art::ArtFrame frame(canvas, box.x, box.y, box.w, box.h);
    draw(frame.cr(), item);
}

} // namespace content
