#include "ItemArt.h"

#include "ArtDrawings.h"

#include <sstream>

namespace content {

namespace {

struct NamedArt {
    const char* name;
    ItemArt::Draw draw;
    const char* parts; // worn pieces, blank-separated; "*" takes any slot name
};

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
    {"naildesign", art::naildesign, ""},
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
    {"guestface", art::guestface, "s"},
    {"stage", art::stage, ""},
    {"particle", art::particle, ""},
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

const NamedArt* lookup(const std::string& name)
{
    for (const NamedArt& named : kArts)
        if (name == named.name)
            return &named;
    return nullptr;
}

} // namespace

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
    if (part.empty() || std::string(named->parts) == "*")
        return true;
    std::istringstream words(named->parts);
    for (std::string word; words >> word;)
        if (word == part)
            return true;
    return false;
}

void ItemArt::paint(Canvas& canvas, Draw draw, const ArtItem& item, double x, double y, double w, double h)
{
    art::ArtFrame frame(canvas, x, y, w, h);
    draw(frame.cr(), item);
}

} // namespace content
