/*
 * Takes a picture of a node, a render texture or an image file, keeps it as the last screenshot
 * and saves it on request. The last screenshot lives in kxUtilsState(), as an image for rendered
 * pictures or as a file name for pictures from disk, and a new capture replaces the former one by
 * way of releaseLastScreenShot(). A node is drawn into an off-screen target while the capture
 * flags are set, so captureScissorRect() can convert clip rectangles for that target. The folder
 * and album variants of saving build a path and then go through the same save.
 */
#include "MVFramework/utils/KXUtils.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/graphics/KXGraphics.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/storage/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/GL.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/storage/ResourceReader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/RenderTexture.h"

// Texture cache key shared by all rendered pictures, so at most one of them is registered at a
// time. Pictures from a file are cached under their path instead.
const char* const KXUtils::SCREENSHOT_KEY = "_K_KX_SC";

namespace {

constexpr const char* kTag = "KXUtils";

void logFailure(const char* operation, const std::string& message) {
    engine::Log::debug(kTag, "%s: %s", operation, message.c_str());
}

// Keeps a rendered picture as the last screenshot (taking over the caller's reference) and registers it.
engine::Texture2D* keepRenderedShot(engine::Image* image) {
    // Stored before the release, so the state already holds the picture when the caller's
    // reference goes.
    kxUtilsState().m_lastScreenShotImage = image;
    image->release();
    return engine::TextureCache::getInstance()->addImage(image, KXUtils::SCREENSHOT_KEY);
}

// The node's placement, put back after the capture whatever happens.
struct SavedPlacement {
    // Not retained: the node must outlive this object, whose destructor writes to it.
    engine::Node* node;
    float scaleX, scaleY;
    engine::Vec2 position, anchor;

    explicit SavedPlacement(engine::Node* n)
        : node(n), scaleX(n->getScaleX()), scaleY(n->getScaleY()), position(n->getPosition()),
          anchor(n->getAnchorPoint()) {}
    ~SavedPlacement() {
        node->setAnchorPoint(anchor);
        node->setPosition(position);
        node->setScaleX(scaleX);
        node->setScaleY(scaleY);
    }
};

// "/a" becomes "/a/" and "/a/" stays as it is. An empty folder stays empty, since adding a slash
// would turn it into the root folder.
std::string withSlash(const std::string& folder) {
    return !folder.empty() && folder.back() != '/' ? folder + "/" : folder;
}

const char* extensionFor(bool jpeg) { return jpeg ? ".jpg" : ".png"; }

} // namespace

// ---- capture state

void KXUtils::beginCaptureState(bool frameSize, const engine::Vec2& offset) {
    kxUtilsState().m_isCaptureScreen = true;
    kxUtilsState().m_isCaptureScreenFrameSize = frameSize;
    // The offset is in pixels of the render target, the same value that captureScreen() gives the
    // node as its position.
    kxUtilsState().m_isCaptureScreenOffset = offset;
    // Parallax layers get the opposite shift: for a node moved to (-100, -50) the visit offset is
    // (100, 50).
    engine::ParallaxNode::setVisitOffset(engine::Vec2(-offset.x, -offset.y));
}

// Clears the flag and the parallax shift only. The frame size flag and the offset keep their last
// values, so captureScissorRect() gives a meaningful result only between begin and end.
void KXUtils::endCaptureState() {
    kxUtilsState().m_isCaptureScreen = false;
    engine::ParallaxNode::setVisitOffset(engine::Vec2::ZERO);
}

// Maps a screen rectangle into the render target. With a viewport origin of (0, 60), both scales
// 2, no frame size and an offset of (-10, -20), the rectangle (200, 260, 100, 80) becomes (90, 80,
// 50, 40).
engine::Rect KXUtils::captureScissorRect(const engine::Rect& screenRect) {
    const engine::DesignResolution& resolution = engine::Director::getInstance()->getDesignResolution();
    const engine::Vec2 origin = resolution.getViewportRect().origin;
    float x = screenRect.origin.x - origin.x, y = screenRect.origin.y - origin.y;
    float w = screenRect.size.width, h = screenRect.size.height;
    // A frame size target is already as large as the scaled screen area, so only the unscaled
    // target needs the division.
    if (!kxUtilsState().m_isCaptureScreenFrameSize) {
        x /= resolution.getScaleX();
        w /= resolution.getScaleX();
        y /= resolution.getScaleY();
        h /= resolution.getScaleY();
    }
    // Added after the division because captureScreen() has already put the offset in target units.
    x += kxUtilsState().m_isCaptureScreenOffset.x;
    y += kxUtilsState().m_isCaptureScreenOffset.y;
    // Cuts toward zero, so 3.7 gives 3 and -3.7 gives -3.
    auto trunc = [](float v) { return static_cast<float>(static_cast<int>(v)); };
    return engine::Rect(trunc(x), trunc(y), trunc(w), trunc(h));
}

// ---- capture

engine::Texture2D* KXUtils::captureScreen(engine::Node* node, bool frameSize) {
    // The empty rectangle has width 0, which the overload below takes as the whole visible area.
    return captureScreen(node, engine::Rect(), frameSize);
}

engine::Texture2D* KXUtils::captureScreen(engine::Node* node, const engine::Rect& area, bool frameSize) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    if (!node || !renderer) {
        logFailure("captureScreen", node ? "no renderer" : "no node");
        return nullptr;
    }
    engine::Rect rect = area;
    // Only the width is tested. An area with a width but no height is not replaced and ends at the
    // size check below.
    if (rect.size.width == 0.0f) rect = engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());

    engine::Image* image = nullptr;
    {
        // The inner block ends the life of this object, so the node is back in place before the
        // picture is registered, and also on the early return.
        SavedPlacement saved(node);
        // Moves the node the opposite way, so the corner of the area lands on the origin of the
        // target.
        engine::Vec2 position(-rect.origin.x, -rect.origin.y);
        // Frame size captures at screen resolution: with both scales 2, the area (10, 20, 100, 50)
        // gives a 200x100 target and the node position (-20, -40). The node's own scale is
        // multiplied, not replaced.
        if (frameSize) {
            const float sx = director->getDesignResolution().getScaleX();
            const float sy = director->getDesignResolution().getScaleY();
            rect.size.width *= sx;
            rect.size.height *= sy;
            node->setScaleX(saved.scaleX * sx);
            node->setScaleY(saved.scaleY * sy);
            position = engine::Vec2(-rect.origin.x * sx, -rect.origin.y * sy);
        }
        // With a zero anchor the position refers to the node's own origin; any other anchor would
        // shift the picture by a part of the node's size.
        node->setAnchorPoint(engine::Vec2::ZERO);
        node->setPosition(position);

        // Fractions are cut, so a side below one pixel becomes 0 and no target is created.
        const int width = static_cast<int>(rect.size.width);
        const int height = static_cast<int>(rect.size.height);
        engine::RenderTexture* target = width > 0 && height > 0
                                            ? engine::RenderTexture::create(width, height,
                                                                            engine::Image::PixelFormat_e::RGBA8888,
                                                                            GL_DEPTH24_STENCIL8_OES)
                                            : nullptr;
        // Nothing but the placement has changed so far, so leaving here needs no endCaptureState()
        // and the previous screenshot is kept.
        if (!target) {
            logFailure("captureScreen", "no render texture of " + std::to_string(width) + "x" + std::to_string(height));
            return nullptr;
        }
        // Holds the target until its pixels have been read; the release below balances it.
        target->retain();
        // Must come before the visit, so that drawing code asking for the capture state gets the
        // values of this capture.
        beginCaptureState(frameSize, position);
        target->beginWithClear(0, 0, 0, 0, 1.0f, 0);
        node->visit();
        target->end();
        // Runs the drawing that the visit queued. Without it newImage() would read a target that
        // has not been drawn yet, and the capture state stays on until this is done.
        renderer->render();
        image = target->newImage(true);
        target->release();
        endCaptureState();
    }
    // From here on the old screenshot is gone, even when the new picture could not be read.
    releaseLastScreenShot();
    if (!image) {
        logFailure("captureScreen", "cannot read the render texture");
        return nullptr;
    }
    return keepRenderedShot(image);
}

// Unlike captureScreen(), this drops the previous screenshot first, so a null render texture also
// leaves no last screenshot.
engine::Texture2D* KXUtils::captureScreenFromRender(engine::RenderTexture* renderTexture) {
    releaseLastScreenShot();
    engine::Image* image = renderTexture ? renderTexture->newImage(true) : nullptr;
    if (!image) {
        logFailure("captureScreenFromRender", "cannot read the render texture");
        return nullptr;
    }
    return keepRenderedShot(image);
}

engine::Texture2D* KXUtils::captureScreenFromFile(const char* file) {
    // Must come before the new name is stored, because it clears the stored name.
    releaseLastScreenShot();
    kxUtilsState().m_lastScreenShotFileName = file ? file : "";
    // A null or empty name therefore just forgets the last screenshot.
    if (kxUtilsState().m_lastScreenShotFileName.empty()) return nullptr;
    return engine::TextureCache::getInstance()->addImage(kxUtilsState().m_lastScreenShotFileName);
}

engine::Texture2D* KXUtils::getLastScreenShotTexture() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    if (kxUtilsState().m_lastScreenShotImage) {
        // A purge of unused textures may have dropped the entry while the picture is still here.
        engine::Texture2D* texture = cache->getTextureForKey(SCREENSHOT_KEY);
        return texture ? texture : cache->addImage(kxUtilsState().m_lastScreenShotImage, SCREENSHOT_KEY);
    }
    if (!kxUtilsState().m_lastScreenShotFileName.empty()) return cache->addImage(kxUtilsState().m_lastScreenShotFileName);
    return nullptr;
}

// Null when the last screenshot came from a file. No reference is added for the caller, and the
// next capture or release lets go of the picture.
engine::Image* KXUtils::getLastScreenShotImage() { return kxUtilsState().m_lastScreenShotImage; }

void KXUtils::releaseLastScreenShot() {
    kxUtilsState().m_lastScreenShotImage = nullptr;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeTextureForKey(SCREENSHOT_KEY);
    if (!kxUtilsState().m_lastScreenShotFileName.empty()) {
        // The entry is removed by full path, which is worked out from the stored name, so the name
        // is cleared only afterwards.
        cache->removeTextureForKey(engine::ResourceReader::fullPath(kxUtilsState().m_lastScreenShotFileName));
        kxUtilsState().m_lastScreenShotFileName.clear();
    }
}

// ---- saving

bool KXUtils::saveLastScreenShot(const char* path, bool jpeg, bool unblend) {
    const std::string target = path ? path : "";
    if (target.empty()) {
        logFailure("saveLastScreenShot", "no path");
        return false;
    }
    if (kxUtilsState().m_lastScreenShotImage) {
        // Without unblend the kept picture is written directly, with its colours still
        // premultiplied.
        if (!unblend) return kxUtilsState().m_lastScreenShotImage->saveToFile(target, jpeg);
        // On a copy: the kept picture stays premultiplied, so saving again gives the same colours.
        engine::Image* copy = engine::Image::create();
        const engine::Image& shot = *kxUtilsState().m_lastScreenShotImage;
        if (!copy->initWithRawData(shot.getData(), shot.getDataLen(), shot.getWidth(), shot.getHeight(),
                                   shot.getPixelFormat(), false)) {
            logFailure("saveLastScreenShot", "cannot copy the picture");
            return false;
        }
        KXGraphics::unblendAlphaClamped(copy);
        return copy->saveToFile(target, jpeg);
    }
    if (!kxUtilsState().m_lastScreenShotFileName.empty()) {
        const std::string source = engine::ResourceReader::fullPath(kxUtilsState().m_lastScreenShotFileName);
        // Only a PNG source wanted as JPEG is decoded and encoded again. Otherwise the file is
        // copied byte for byte, and unblend has no effect on a screenshot from a file.
        if (jpeg && endWith(kxUtilsState().m_lastScreenShotFileName, ".png")) {
            engine::Image* decoded = engine::Image::create();
            return decoded->initWithImageFile(source) && decoded->saveToFile(target, true);
        }
        return copyFile(source.c_str(), target.c_str());
    }
    logFailure("saveLastScreenShot", "no last screenshot");
    return false;
}

// Saves in the temporary folder named by the platform; an empty answer ends as the "no folder"
// failure.
std::string KXUtils::saveLastScreenShot(bool jpeg, bool unblend) {
    return saveLastScreenShotInFolder(callaction_retstr(KXAction::TEMPORARY_FOLDER, ""), jpeg, unblend);
}

std::string KXUtils::saveLastScreenShotInFolder(const std::string& folder, bool jpeg, bool unblend) {
    if (folder.empty()) {
        logFailure("saveLastScreenShot", "no folder");
        return "";
    }
    // The name is fixed, so a new save takes the place of the earlier one with the same extension.
    const std::string path = withSlash(folder) + "screenshot" + extensionFor(jpeg);
    // Callers recognise a failure by the empty string.
    return saveLastScreenShot(path.c_str(), jpeg, unblend) ? path : std::string();
}

std::string KXUtils::saveLastScreenShotToSystemAlbum(const char* albumName, bool jpeg, bool unblend) {
    const std::string folder = callaction_retstr(KXAction::SYSTEM_ALBUM_FOLDER, albumName ? albumName : "");
    if (folder.empty()) {
        logFailure("saveLastScreenShotToSystemAlbum", "no album folder");
        return "";
    }
    // Every photo has a name of its own: what a killed save left is found by its pattern only.
    engine::AtomicFile::removeStaleTemporariesInFolder(folder);
    std::string path = withSlash(folder);
    // Slashes are taken out so the album name cannot add folder levels: "My/Pics" contributes
    // "MyPics" to the file name.
    if (albumName) path += replaceAll(albumName, "/", "");
    path += getSystemYMDHMS() + extensionFor(jpeg);
    if (!saveLastScreenShot(path.c_str(), jpeg, unblend)) return "";
    // Reached only after a successful save, so the platform is not told of a picture that is not
    // there.
    callaction_void(KXAction::REGISTER_PICTURE, path.c_str());
    callaction_void(KXAction::REFRESH_GALLERY, "");
    return path;
}
