/*
 * Changes what stands behind the characters: a stock picture, a photo from the album or camera,
 * and the particle effects of the stage. A stock choice goes straight through changeBg. A photo
 * takes a longer path: the dialog opens with the picker's lists paused, requestPhoto asks the
 * device, and selectBgFromCamera_2 loads, shows and saves the answer. Stock picture and photo are
 * two separate sprites, m_bgSprite and m_photoBg; choosing one hides the other, and m_photoBgShown
 * tells which was chosen last.
 */
#include "game/scenes/music/stage/P006.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/config/ConfigDataTemplateXml.h"
#include "game/config/MessageTemplate.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/scroll/KXScrollLayer.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/ImageScale.h"
#include "engine/label/Label.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Director.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* TAG = "P006";
constexpr const char* BG_CATEGORY = "p006_bg";
constexpr const char* STOCK_BG_PICTURE = "game/03_minigame/p006/bg/%03d.png";
constexpr int PHOTO_REQUEST_TAG = 100;

// Yields 0 for a node that is not a KXBase. As 0 lies outside the stock range, changeBg then does
// nothing.
int itemIndexOf(engine::Node* item) {
    KXBase* kx = KXBase::convertToKXBase(item);
    return kx ? static_cast<int>(kx->getUserTag()) : 0;
}

// Leaves the label with the text of the layout when the layout, the label or the message row is
// missing.
void setMessage(KXLayerJson* layout, const char* label, const char* key) {
    engine::Label* text = layout ? layout->getSubLabel(label) : nullptr;
    if (!text) return;
    MessageTemplate::InitData();
    if (const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::row(key)) text->setString(row->text);
}

// The format must take exactly one int. A result longer than 159 characters is cut off by snprintf
// rather than written past the buffer.
std::string numbered(const char* format, int n) {
    char text[160];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

} // namespace

std::string P006::getStockBgPicture(int index) {
    if (index < 2 || index > 6) return {};
    // Item numbers run one ahead of the file numbers: item 2 gives 001.png and item 6 gives
    // 005.png.
    return numbered(STOCK_BG_PICTURE, index - 1);
}

void P006::changeBg(engine::Node* item) {
    if (!m_bgSprite) return;
    const int index = itemIndexOf(item);
    const std::string picture = getStockBgPicture(index);
    if (picture.empty()) return;
    // A second tap on the same item keeps it marked as selected. There is no early return, because
    // a photo may have been chosen in between: the photo path does not reset m_lastBgTag, and the
    // steps below must still bring the stock picture back.
    if (index == m_lastBgTag) {
        if (m_thingPicker) m_thingPicker->setItemIsSelected(BG_CATEGORY, index, true, nullptr);
    } else {
        m_lastBgTag = index;
    }
    m_bgSprite->setVisible(true);
    m_photoBgShown = false;
    m_bgSprite->setUserString(picture);
    m_bgSprite->setTag(index);
    TNUtils::replaceSpritePic(m_bgSprite, picture.c_str());
    if (m_photoBg) m_photoBg->setVisible(false);
    TNUtils::playParticle("bgchange.plist", m_sceneJson, 500);
    Common::sound.play("P006:006");
}

// Pauses or resumes the category list and the item list together. Each pause needs its resume, so
// every button of the photo dialog ends by calling this with false.
void P006::pausePickerScroll(bool paused) {
    if (!m_thingPicker) return;
    for (KXScrollLayer* list : {static_cast<KXScrollLayer*>(m_thingPicker->getCategoryList()),
                                static_cast<KXScrollLayer*>(m_thingPicker->getItemList())}) {
        if (!list) continue;
        if (paused)
            list->pauseScroll();
        else
            list->resumeScroll();
    }
}

void P006::selectBgFromDevice_2() {
    pausePickerScroll(true);
    if (m_photoDialog) m_photoDialog->show(2);
    Common::sound.play("Common:popup");
}

void P006::requestPhoto(bool camera) {
    // The callback holds a counted reference, so the scene stays alive for as long as the callback
    // is kept. onExit clears the callback, which also lets go of that reference.
    engine::RefPtr<P006> self(this);
    auto answer = [self](int result, const char* path) { self->selectBgFromCamera_2(result, path); };
    if (camera)
        KXUtils::selectPhotoFromDeviceCamera(PHOTO_REQUEST_TAG, answer, false);
    else
        KXUtils::selectPhotoFromDeviceAlbum(PHOTO_REQUEST_TAG, answer, false);
}

void P006::initPhotoSelectDialog() {
    KXLayerJson* layout = initJson(PHOTO_DIALOG_LAYOUT);
    if (!layout) return;
    setMessage(layout, "text_load", "p006_takepic:text_load");
    setMessage(layout, "text_take", "p006_takepic:text_take");
    MVModalDialog* dialog = MVModalDialog::create(layout, false);
    if (!dialog) return;
    m_photoDialog = dialog;
    // 12000 lies above WIN_Z, so the dialog covers everything else the scene places by its named
    // layers.
    addChild(dialog, 12000);
    if (KXBase* cancel = KXBase::convertToKXBase(layout->getSubSprite("cancel"))) {
        cancel->setOnClick([this, dialog](engine::Node*, KXTouchEvent*) {
            dialog->close(-1);
            pausePickerScroll(false);
            Common::sound.play("Common:close");
        });
    }
    if (KXSprite* load = layout->getSubSprite("load")) {
        load->loadSpriteTexture("game/01_common/ui/take001.png", false, true);
        load->setOnClick([this, dialog](engine::Node*, KXTouchEvent*) {
            Common::sound.play("Common:button");
            dialog->close(-1);
            requestPhoto(false);
            pausePickerScroll(false);
        });
    }
    if (KXSprite* take = layout->getSubSprite("take")) {
        take->loadSpriteTexture("game/01_common/ui/take002.png", false, true);
        take->setOnClick([this, dialog](engine::Node*, KXTouchEvent*) {
            Common::sound.play("Common:button");
            dialog->close(-1);
            // The camera is requested half a second after the dialog starts to close, and the
            // lists stay paused until then.
            TNUtils::delayExecuteWithNode(this, 0.5f, engine::CallFunc::create([this] {
                requestPhoto(true);
                pausePickerScroll(false);
            }));
        });
    }
}

engine::Texture2D* P006::loadPhotoTexture(const std::string& path) const {
    // A photo of the device may be far larger than the stage: it is brought down to twice the window,
    // and within what the GPU takes, before it becomes a texture.
    std::string error;
    engine::RefPtr<engine::Image> image(engine::Image::create());
    if (!image->loadFile(path, true, error)) {
        engine::Log::warn(TAG, "photo background %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    // The limits are worked out per side. A window of 1136 x 640 allows 2272 x 1280, and a GPU
    // limit of 2048 then lowers this to 2048 x 1280. A limit of 0 or less is taken as unknown and
    // ignored.
    int maxWidth = static_cast<int>(m_winSize.width * 2), maxHeight = static_cast<int>(m_winSize.height * 2);
    if (const int gpu = engine::Texture2D::getMaxTextureSize(); gpu > 0) {
        maxWidth = std::min(maxWidth, gpu);
        maxHeight = std::min(maxHeight, gpu);
    }
    // The lower bound of 1 keeps the target size valid even for a window with no size.
    engine::Image* scaled = engine::newImageScaledToFit(*image, std::max(1, maxWidth), std::max(1, maxHeight));
    if (!scaled) return nullptr;
    engine::Texture2D* texture = engine::Texture2D::createWithImage(scaled);
    // The scaled image is owned here and released once the texture has been made, whether or not
    // that worked.
    scaled->release();
    if (!texture) engine::Log::warn(TAG, "photo background %s: no texture", path.c_str());
    return texture;
}

// Replaces the background with the picked photo. All checks that can fail come before the sprites
// are switched, so a cancelled request or an unreadable file changes nothing on the stage.
void P006::selectBgFromCamera_2(int result, const char* path) {
    if (!path || !*path || !m_bgSprite) return;
    // A new picture under an old name is read again.
    engine::TextureCache::getInstance()->removeTextureForKey(path);
    engine::Texture2D* texture = loadPhotoTexture(path);
    // A picture that cannot be read leaves the stage as it is, the earlier photo included.
    if (!texture) return;
    const engine::Size pictureSize = texture->getContentSize();
    if (m_photoBg) {
        m_photoBg->setTexture(texture);
        // The sprite is reused for later photos, and its rectangle still has the size of the
        // previous one; without this a picture of another size would be cropped or stretched.
        m_photoBg->setTextureRect(engine::Rect(engine::Vec2::ZERO, pictureSize));
    } else {
        KXSprite* photo = KXSprite::createWithTexture(texture, path);
        engine::Node* parent = m_bgSprite->getParent();
        if (!photo || !parent) return;
        m_photoBg = photo;
        // One step above the stock background puts the photo in its place in the stacking order,
        // beneath whatever has a higher z.
        parent->addChild(photo, m_bgSprite->getLocalZOrder() + 1);
        photo->setWorldPosition(engine::Vec2(m_winSize.width / 2, m_winSize.height / 2));
    }
    m_photoBg->setVisible(true);
    m_bgSprite->setVisible(false);
    m_photoBgShown = true;
    m_photoBg->setScale(coverScale(m_winSize, pictureSize));
    // For a nonzero result the photo is held back while a copy shrinks and turns for half a
    // second; the callback then reveals the real one with particles and sound. A result of 0 shows
    // it at once.
    if (result != 0) {
        m_photoBg->setVisible(false);
        // The copy uses the smaller ratio so that the whole picture is seen, while the background
        // uses the larger one to fill the window. For a 1000 x 500 window and a 2000 x 2000
        // picture that is 0.25 against 0.5.
        const float fit = std::min(m_winSize.width / pictureSize.width, m_winSize.height / pictureSize.height);
        if (engine::Sprite* spin = engine::Sprite::createWithTexture(texture)) {
            spin->setScale(fit);
            spin->setPosition(m_winSize.width / 2, m_winSize.height / 2);
            addChild(spin, 1);
            engine::RefPtr<P006> self(this);
            spin->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::ScaleTo::create(0.5f, 0), engine::RotateBy::create(0.5f, 360), nullptr),
                engine::CallFunc::create([self] {
                    if (self->m_photoBg) self->m_photoBg->setVisible(true);
                    TNUtils::playParticle("bgchange", self->m_sceneJson, PARTICLE_Z);
                    Common::sound.play("P006:006");
                }),
                engine::RemoveSelf::create(), nullptr));
        }
    }
    // 1 is outside the range 2 to 6 that changeBg stores here, so the tag no longer stands for a
    // stock picture.
    m_bgSprite->setTag(1);
    saveCarmerPic();
}

float P006::coverScale(const engine::Size& window, const engine::Size& picture) {
    // A picture without a size gets scale 1, which avoids a division by zero.
    if (picture.width <= 0 || picture.height <= 0) return 1;
    return std::max(window.width / picture.width, window.height / picture.height);
}

// Draws the photo into a temporary off-screen target of the window's size and writes that to a
// file. The photo is moved and shown for the drawing, so its position and visibility are noted
// first and put back afterwards.
bool P006::saveCarmerPic() {
    if (!m_photoBg || !m_photoBg->getParent()) return false;
    engine::Node* parent = m_photoBg->getParent();
    const engine::Vec2 position = m_photoBg->getPosition();
    const bool visible = m_photoBg->isVisible();
    const int width = static_cast<int>(m_winSize.width), height = static_cast<int>(m_winSize.height);
    engine::RefPtr<engine::RenderTexture> target(
        engine::RenderTexture::create(width, height, engine::Image::PixelFormat_e::RGBA8888, GL_DEPTH24_STENCIL8_OES));
    if (!target) return false;
    if (engine::Texture2D* texture = target->getTexture()) texture->setAntiAliasTexParameters();
    target->setContentSize(m_winSize);
    target->setIgnoreAnchorPointForPosition(false);
    target->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    int topZ = 0;
    for (engine::Node* child : parent->getChildren()) topZ = std::max(topZ, child->getLocalZOrder());
    parent->addChild(target.get(), topZ + 1);
    target->setWorldPosition(engine::Vec2(m_winSize.width / 2, m_winSize.height / 2));
    target->setVisible(false);

    // The photo draws into the target at the window's centre, as the stage shows it.
    m_photoBg->setPosition(width / 2.0f, height / 2.0f);
    // Needed because the photo may be hidden at this moment: selectBgFromCamera_2 calls this while
    // the spinning copy is still on screen.
    m_photoBg->setVisible(true);
    target->beginWithClear(0, 0, 0, 0);
    m_photoBg->visit();
    target->end();
    // The renderer runs right away, so the drawing is finished before the photo goes back to its
    // old state and the target is read for the file.
    if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->render();

    m_photoBg->setPosition(position);
    m_photoBg->setVisible(visible);
    const bool written = target->saveToFile(PHOTO_BG_FILE, true);
    if (!written) engine::Log::warn(TAG, "could not write %s", PHOTO_BG_FILE);
    // The save is synchronous: the target has served its turn.
    target->removeFromParent();
    return written;
}

// ---- stage particles

void P006::initParticleLayer() {
    KXLayerJson* layout = initJson(PARTICLE_LAYOUT);
    if (!layout) return;
    m_particleLayer = layout;
    addChild(layout, 0);
    // Each of the four effects starts stopped and hidden. The marker sprites of the layout are
    // hidden as well, so nothing shows until setParticle switches an effect on.
    for (int i = 1; i <= 4; ++i) {
        if (KXSprite* marker = layout->getSubSprite(numbered("particle_%i", i))) marker->setVisible(false);
        setParticle(i, false, true);
    }
}

// Switches the particle systems directly under one layer; other children are skipped. With
// hideWhenOff false the systems stop but the layer stays visible, so particles already in the air
// can fade out.
void P006::setParticle(int index, bool on, bool hideWhenOff) {
    if (!m_particleLayer) return;
    engine::Node* layer = m_particleLayer->getSubNode(numbered("particle_layer_%i", index));
    if (!layer) return;
    if (on) Common::sound.play("P006:011");
    for (engine::Node* child : layer->getChildren()) {
        auto* system = dynamic_cast<engine::ParticleSystemQuad*>(child);
        if (!system) continue;
        if (on)
            system->resetSystem();
        else
            system->stopSystem();
    }
    if (on)
        layer->setVisible(true);
    else if (hideWhenOff)
        layer->setVisible(false);
    // The user tag of the layer keeps the current state, 1 for on and 0 for off, which visibility
    // alone cannot tell after a stop without hiding.
    if (KXBase* kx = KXBase::convertToKXBase(layer)) kx->setUserTag(on ? 1 : 0);
}
