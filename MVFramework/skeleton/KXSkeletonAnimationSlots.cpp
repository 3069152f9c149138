/*
 * Changes what a slot shows, in two ways. setSlotTexture builds a one-region atlas as text for a
 * picture, makes a region attachment from it, gives it the placement of the attachment it replaces
 * and keeps it in m_replacedAttachments until the slot is changed or cleared.
 * setSlotAttachmentTexture keeps the attachment and overwrites its pixels in the atlas page. In
 * the first way the old replacement is let go only after the new one is complete, so a failed call
 * leaves the slot as it was.
 */
#include "MVFramework/skeleton/KXSkeletonAnimation.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/storage/ResourceReader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/attachments/AtlasAttachmentLoader.h"
#include "engine/skeleton/attachments/MeshAttachment.h"
#include "engine/skeleton/attachments/RegionAttachment.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "engine/skeleton/data/Skin.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace engine;
using namespace engine::skeleton;

namespace {

constexpr const char* kTag = "KXSkeletonAnimation";
// Each replacement's region carries this same name, so an attachment's own name cannot tell which
// one it took over; replacementKey looks that up.
constexpr const char* kRegionName = "kxattachment";
constexpr const char* kSlotTextureKey = "_slotTextureKey_";

// Writes fixed notation, so 128 becomes "128.000000" and no exponent can reach the atlas text. The
// largest float needs 39 digits before the point, which fits the buffer.
std::string sixDecimals(float v) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(v));
    return buffer;
}

} // namespace

// The text is one page with one region that covers it whole, starting at (0, 0). The order of the
// lines matters to the atlas reader: the page name and its settings first, then the region name
// and its indented values.
std::string KXSkeletonAnimation::slotAtlasText(const std::string& imageFile, const std::string& pixelFormat,
                                               float width, float height, bool flipped) {
    std::string text;
    text.reserve(imageFile.size() + 200);
    text += "\n";
    text += imageFile + "\n";
    text += "format: " + pixelFormat + "\n";
    text += "filter: Linear,Linear\n";
    text += "repeat: none\n";
    text += std::string(kRegionName) + "\n";
    text += "  rotate: false\n";
    text += "  xy: 0, 0\n";
    text += "  size: " + sixDecimals(width) + ", " + sixDecimals(height) + "\n";
    // A negative original height draws the picture upside down.
    text += "  orig: " + sixDecimals(width) + ", " + sixDecimals(flipped ? -height : height) + "\n";
    // The offset goes with the negative original height: for a flipped picture 64 high, both the
    // original height and the vertical offset are -64.
    text += flipped ? "  offset: 0, " + sixDecimals(-height) + "\n" : std::string("  offset: 0, 0\n");
    text += "  index: -1\n";
    return text;
}

// Looks up the attachment that the slot's data names, whatever the slot shows at the moment. Null
// when the data names none.
Attachment* KXSkeletonAnimation::setupAttachment(Slot* slot) const {
    const std::string& name = slot->getData().attachmentName;
    return name.empty() ? nullptr : getSkeleton()->getAttachment(slot->getData().getIndex(), name);
}

// Tries the named attachment first, then the one shown now, then the setup one. A name that is not
// found therefore does not fail; the call goes on with what the slot has.
Attachment* KXSkeletonAnimation::findSlotAttachment(Slot* slot, const std::string& attachmentName) const {
    if (!attachmentName.empty())
        if (Attachment* named = getSkeleton()->getAttachment(slot->getData().getIndex(), attachmentName)) return named;
    if (Attachment* current = slot->getAttachment()) return current;
    return setupAttachment(slot);
}

// shown must not be null. An attachment without a record in m_replacedAttachments is an ordinary
// one, and its own name is the key.
std::string KXSkeletonAnimation::replacementKey(Slot* slot, Attachment* shown) const {
    for (const auto& r : m_replacedAttachments)
        if (r->getSlot() == slot && r->getAttachment() == shown) return r->getKey();
    return shown->getName();
}

// The skeleton's entries go first, because erasing the records releases the attachments those
// entries name. The records of other slots stay.
void KXSkeletonAnimation::releaseReplacements(Slot* slot) {
    getSkeleton()->clearOwnAttachments(slot->getData().getIndex());
    m_replacedAttachments.erase(
        std::remove_if(m_replacedAttachments.begin(), m_replacedAttachments.end(),
                       [slot](const std::unique_ptr<ReplacedAttachment>& r) { return r->getSlot() == slot; }),
        m_replacedAttachments.end());
}

// Up to the call of releaseReplacements each failure returns false with the slot and its records
// untouched. Keep any new check above that point.
bool KXSkeletonAnimation::setSlotTexture(const std::string& slotName, const std::string& imageFile,
                                         const std::string& pixelFormat, bool flipped) {
    Slot* slot = findSlot(slotName);
    if (!slot) {
        Log::debug(kTag, "setSlotTexture: no slot '%s' (%s)", slotName.c_str(), imageFile.c_str());
        return false;
    }
    // The name becomes a line of its own in the atlas text, so a line break inside it would be
    // read as further atlas lines.
    if (imageFile.empty() || imageFile.find_first_of("\r\n") != std::string::npos) {
        Log::debug(kTag, "setSlotTexture: unusable picture name for slot '%s'", slotName.c_str());
        return false;
    }
    TextureCache* cache = TextureCache::getInstance();
    // Named textures come before files; this is how the overload taking a texture hands its
    // picture over under a key that is no file.
    Texture2D* texture = cache->getNamedTexture(imageFile);
    if (!texture) texture = cache->addImage(imageFile);
    if (!texture) return false;

    // The template's values are read before its slot lets go of anything. The replacement takes the
    // template's name, so animations that key the slot to that name show the picture too.
    Attachment* templ = setupAttachment(slot);
    std::string keyName = slot->getData().attachmentName;
    if (!templ) {
        // An earlier replacement shown here is filed under the name it took over, not its own.
        templ = slot->getAttachment();
        keyName = templ ? replacementKey(slot, templ) : std::string();
    }
    if (!templ) {
        // A slot that only animations fill: the first region the skins hold for it.
        const int index = slot->getData().getIndex();
        // The current skin is searched before the default one, and the first region found ends the
        // search. Either skin may be null or hold nothing for this slot.
        for (const Skin* skin : {getSkeleton()->getSkin(), getSkeleton()->getData()->getDefaultSkin()}) {
            const auto* entries = skin ? skin->getAttachments(index) : nullptr;
            if (!entries) continue;
            for (const auto& [name, attachment] : *entries)
                if (attachment->getType() == Attachment::Type_e::REGION) {
                    templ = attachment;
                    keyName = name;
                    break;
                }
            if (templ) break;
        }
    }
    // A mesh is refused as a template: the values copied below are read from a region attachment.
    if (!templ || templ->getType() != Attachment::Type_e::REGION) {
        Log::debug(kTag, "setSlotTexture: slot '%s' has no region attachment to take the place of (%s)",
                   slotName.c_str(), imageFile.c_str());
        return false;
    }
    const auto* model = static_cast<const RegionAttachment*>(templ);
    const float x = model->getX(), y = model->getY(), scaleX = model->getScaleX(), scaleY = model->getScaleY();
    // Plain copies, since the template may itself be an earlier replacement that is freed further
    // down.
    const float rotation = model->getRotation(), width = model->getWidth(), height = model->getHeight();

    const Size pictureSize = texture->getContentSize();
    std::string error;
    Atlas* atlas = Atlas::loadText(
        slotAtlasText(imageFile, pixelFormat, pictureSize.width, pictureSize.height, flipped), "", &error);
    if (!atlas) {
        Log::debug(kTag, "setSlotTexture: slot '%s', %s: %s", slotName.c_str(), imageFile.c_str(), error.c_str());
        return false;
    }
    auto loader = std::make_unique<AtlasAttachmentLoader>(atlas);
    RegionAttachment* attachment = loader->newRegionAttachment(kRegionName, kRegionName, error);
    if (!attachment) {
        Log::debug(kTag, "setSlotTexture: slot '%s', %s: %s", slotName.c_str(), imageFile.c_str(), error.c_str());
        // No record owns the atlas yet, so its reference is given back by hand; the loader goes
        // with its unique_ptr.
        atlas->release();
        return false;
    }
    // The page shows the picture found above (and keeps it alive).
    atlas->getPages().front()->setTexture(texture, texture->getPixelsWide(), texture->getPixelsHigh());

    attachment->setX(x);
    attachment->setY(y);
    attachment->setScaleX(scaleX);
    attachment->setScaleY(scaleY);
    attachment->setRotation(rotation);
    // The size is the template's, not the picture's: a 256 x 256 picture in place of a 100 x 50
    // region is drawn at 100 x 50.
    attachment->setWidth(width);
    attachment->setHeight(height);
    // Comes after the setters, so that the attachment is configured with its final placement and
    // size.
    loader->configureAttachment(*attachment);

    // The slot holds the attachment it shows: the earlier replacement can go before it is swapped.
    releaseReplacements(slot);
    getSkeleton()->setOwnAttachment(slot->getData().getIndex(), keyName, attachment);
    slot->setAttachment(attachment);
    // The record takes over the references to atlas and attachment as well as the loader; from
    // here on releaseReplacements is what frees them.
    m_replacedAttachments.push_back(std::make_unique<ReplacedAttachment>(slot, atlas, attachment, keyName, std::move(loader)));
    return true;
}

// The texture is lent to the cache under one fixed key just for the nested call, which finds it
// there by name. The key is removed whether or not the call worked, so the next texture can use
// it.
bool KXSkeletonAnimation::setSlotTexture(const std::string& slotName, Texture2D* texture, bool flipped) {
    if (!texture) return false;
    TextureCache* cache = TextureCache::getInstance();
    cache->addNamedTexture(kSlotTextureKey, texture);
    bool done = setSlotTexture(slotName, kSlotTextureKey, "RGBA8888", flipped);
    cache->removeNamedTexture(kSlotTextureKey);
    return done;
}

// The slot is emptied first so that it drops its hold on the replacement before the record goes.
// The setup attachment is not put back here.
void KXSkeletonAnimation::clearSlotTexture(const std::string& slotName) {
    Slot* slot = findSlot(slotName);
    if (!slot) return;
    slot->setAttachment(nullptr);
    releaseReplacements(slot);
}

// Writes into the atlas page itself, so whatever else is drawn from that region of the page
// changes too, and clearSlotTexture does not undo it. A null image blanks the region to
// transparent.
bool KXSkeletonAnimation::setSlotAttachmentTexture(const std::string& slotName, const std::string& attachmentName,
                                                   Image* image) {
    Slot* slot = findSlot(slotName);
    if (!slot) return false;
    Attachment* attachment = findSlotAttachment(slot, attachmentName);
    if (!attachment) return false;
    AtlasRegion* region = nullptr;
    if (attachment->getType() == Attachment::Type_e::REGION)
        region = static_cast<RegionAttachment*>(attachment)->getRegion();
    else if (attachment->getType() == Attachment::Type_e::MESH)
        region = static_cast<MeshAttachment*>(attachment)->getRegion();
    if (!region || !region->page) return false;
    // A turned region lies in the page with its sides swapped, so rows of an upright picture would
    // land wrong.
    if (region->rotate) {
        Log::debug(kTag, "setSlotAttachmentTexture: region '%s' is stored turned", region->name.c_str());
        return false;
    }
    auto* texture = dynamic_cast<Texture2D*>(region->page->ensureTexture());
    // The buffers below hold four bytes per pixel, which only fits a page in this format.
    if (!texture || texture->getPixelFormat() != Image::PixelFormat_e::RGBA8888) return false;

    const int width = region->width, height = region->height;
    // Texture coordinates are fractions of the page: u = 0.25 on a page 1024 pixels wide gives a
    // left edge at pixel 256.
    const int left = static_cast<int>(region->getU() * static_cast<float>(texture->getPixelsWide()));
    const int top = static_cast<int>(region->getV() * static_cast<float>(texture->getPixelsHigh()));
    if (width <= 0 || height <= 0) return false;

    if (!image) {
        // Four zero bytes per pixel are transparent black, with or without premultiplied alpha. A
        // 64 x 32 region takes 8192 bytes.
        std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        return texture->updateWithData(clear.data(), left, top, width, height);
    }
    // Pictures are not scaled; another size would leave part of the region old or run over its
    // neighbours.
    if (image->getWidth() != width || image->getHeight() != height) {
        Log::debug(kTag, "setSlotAttachmentTexture: a %dx%d picture for the %dx%d region '%s'", image->getWidth(),
                   image->getHeight(), width, height, region->name.c_str());
        return false;
    }
    // RGB pictures become opaque RGBA; pictures are multiplied by alpha when the page is.
    Image* pixels = image;
    const bool convert = image->getPixelFormat() != Image::PixelFormat_e::RGBA8888;
    const bool premultiply = texture->hasPremultipliedAlpha() && !image->hasPremultipliedAlpha();
    if (convert || premultiply) {
        // Works on a copy, so the caller's image keeps its format and alpha. Conversion precedes
        // premultiplying, which then finds RGBA pixels.
        pixels = new Image();
        pixels->initWithRawData(image->getData(), image->getDataLen(), width, height, image->getPixelFormat(),
                                image->hasPremultipliedAlpha());
        if (convert) pixels->convertToRGBA8888();
        if (premultiply) pixels->premultiplyAlpha();
    }
    // The upload expects exactly width * height * 4 bytes; with any other length the page is left
    // alone and the result is false.
    const bool done = pixels->getDataLen() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 &&
                      texture->updateWithData(pixels->getData(), left, top, width, height);
    // Only the copy made here is released; the caller's image stays the caller's.
    if (pixels != image) pixels->release();
    return done;
}

bool KXSkeletonAnimation::setSlotAttachmentTexture(const std::string& slotName, const std::string& attachmentName,
                                                   const std::string& imageFile) {
    auto* image = new Image();
    const bool decoded = image->initWithImageFile(ResourceReader::fullPath(imageFile));
    // A file that could not be decoded stops here. Passing it on as null instead would blank the
    // region.
    const bool done = decoded && setSlotAttachmentTexture(slotName, attachmentName, image);
    image->release();
    return done;
}
