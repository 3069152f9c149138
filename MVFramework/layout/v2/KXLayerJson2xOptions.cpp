/*
 * Turns the JSON options of each node type into settings on engine nodes. Readers build on one
 * another: a button is first read as an image view, which is first read as a sprite, and a scroll
 * layer is also read as a layer. Skeletons, particles, tile maps and scroll layers are created
 * here through createJsonNodeByType, while the other readers fill a node made beforehand. A reader
 * may hand back a different node, or null to drop the node with its children;
 * readJsonNodeOptionsGeneral then runs on the survivor and relies on the content size being set.
 */
#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/v2/KXLayerJson2x.h"
#include "MVFramework/scroll/KXScrollLayer.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSpriteImageView.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/label/Label.h"
#include "engine/storage/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scale9Sprite.h"

#include <cstdint>

namespace {

// Shared by the colour fill and the picture, so a layer that has both holds two nodes with this
// tag.
constexpr int BACKGROUND_TAG = 32020;

// Centres the background in the layer: a size of 200 by 100 puts it at (100, 50). A node that
// ignores its anchor would have its corner placed there instead, hence the first call. The
// protected node keeps the background out of the layer's ordinary children, which list alignment
// and child lookups work on.
void addBackground(KXLayer* layer, engine::Node* background, const engine::Size& size) {
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    background->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    layer->getProtectedNode()->addChild(background, 0, BACKGROUND_TAG);
}

engine::Rect capInsets(const Json* json) {
    return engine::Rect(KXJson::getFloat(json, "Scale9OriginX", 0), KXJson::getFloat(json, "Scale9OriginY", 0),
                        KXJson::getFloat(json, "Scale9Width", 0), KXJson::getFloat(json, "Scale9Height", 0));
}

engine::Color4B opaque(const engine::Color3B& c) {
    return engine::Color4B(c.r, c.g, c.b, 255);
}

} // namespace

engine::Node* KXLayerJson2x::readJsonNodeOptionsGeneral(const Json* json, engine::Node* node, JsonNodeType type) {
    node->setTag(KXJson::getInt(json, "Tag", -1));
    engine::Vec2 anchor = parseJsonAnchorPoint(json, "AnchorPoint");
    node->setAnchorPoint(anchor);
    // With an anchor of (0, 0) it makes no difference whether the anchor is ignored, so the
    // layer's setting is changed only when the anchor would shift it.
    if (type == JsonNodeType_Layer && (anchor.x != 0 || anchor.y != 0)) {
        node->setIgnoreAnchorPointForPosition(false);
    }
    node->setPosition(parseJsonPosition(json, "Position"));
    engine::Vec2 scale = parseJsonScale(json, "Scale");
    node->setScale(scale.x, scale.y);
    node->setRotation(truncate2(KXJson::getFloat(json, "Rotation", 0)));
    float skewX = truncate2(KXJson::getFloat(json, "RotationSkewX", 0));
    float skewY = truncate2(KXJson::getFloat(json, "RotationSkewY", 0));
    node->setRotationSkewX(skewX);
    // Skews less than 0.25 apart are taken as equal, so that small rounding differences do not
    // distort a plain rotation: 45.1 and 45.3 both become 45.1, while 45 and 45.5 stay as they
    // are.
    if (skewX - skewY > -0.25f && skewX - skewY < 0.25f) {
        skewY = skewX;
    }
    node->setRotationSkewY(skewY);
    // A label has already used "CColor" as its text colour; setting it on the node too would tint
    // the text twice.
    if (type != JsonNodeType_Label) {
        node->setColor(parseJsonColor(json, "CColor"));
    }
    node->setVisible(KXJson::getBool(json, "VisibleForFrame", true));
    int alpha = KXJson::getInt(json, "Alpha", 255);
    // Clamped before the cast, which would otherwise wrap: 256 would become 0 and turn an opaque
    // node invisible.
    node->setOpacity(static_cast<std::uint8_t>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha)));
    int actionTag = KXJson::getInt(json, "ActionTag", 0);
    if (KXBase* base = KXBase::convertToKXBase(node)) {
        base->setUserString(KXJson::getString(json, "UserData", ""));
        base->setAnimationActionTag(actionTag);
        // The mere presence of the key makes the node clickable; its value is not read here. The
        // touch area is fixed from the content size at this moment and so depends on the type's
        // reader having run.
        if (KXJson::getItem(json, "CallBackName") != nullptr) {
            base->setTouchSwallowsTouches(true);
            base->setClickAble(true);
            base->noClickMoveEffect();
            const engine::Size& size = node->getContentSize();
            base->setCustomizeTouchRect(engine::Rect(0, 0, size.width, size.height), true);
        }
    } else {
        // A plain node has no field for the action tag, so the number itself is stored in the user
        // data pointer. It is not an address and must not be dereferenced.
        node->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(actionTag)));
    }
    return node;
}

// Sets size, clipping and background. A colour fill and a picture are independent: a layer can
// have either, both or neither, and the fill is added first.
engine::Node* KXLayerJson2x::readJsonNodeOptionsLayer(const Json* json, engine::Node* node) {
    auto* layer = dynamic_cast<KXLayer*>(node);
    if (layer == nullptr) {
        return node;
    }
    bool hasSize = false;
    engine::Size size = parseJsonSize(json, "Size", &hasSize);
    if (hasSize) {
        layer->setContentSize(size);
    }
    if (KXJson::getBool(json, "ClipAble", false)) {
        layer->setClipArea(engine::Rect(0, 0, size.width, size.height), false);
    }
    // Applies to the colour fills only. The layer's own opacity comes from "Alpha" in the general
    // options.
    int alpha = KXJson::getInt(json, "BackColorAlpha", 255);
    auto opacity = static_cast<std::uint8_t>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha));
    // 1 is a single colour and 2 a gradient; any other value, including the default 0, gives no
    // fill.
    int background = KXJson::getInt(json, "ComboBoxIndex", 0);
    if (background == 1) {
        engine::Color3B c = parseJsonColor(json, "SingleColor");
        addBackground(layer, engine::LayerColor::create(engine::Color4B(c.r, c.g, c.b, opacity), size.width, size.height),
                      size);
    } else if (background == 2) {
        engine::Color3B a = parseJsonColor(json, "FirstColor");
        engine::Color3B b = parseJsonColor(json, "EndColor");
        // Read with the scale reader, so missing parts of the vector follow that reader's rules.
        engine::Vec2 direction = parseJsonScale(json, "ColorVector");
        auto* gradient = engine::LayerGradient::create(engine::Color4B(a.r, a.g, a.b, opacity),
                                                       engine::Color4B(b.r, b.g, b.b, opacity), direction);
        gradient->setContentSize(size);
        addBackground(layer, gradient, size);
    }
    std::string picture = parseJsonFilePath(json, "FileData");
    if (!picture.empty()) {
        engine::Node* sprite = nullptr;
        // Only a nine-slice picture is stretched to the layer's size; a plain sprite keeps its own
        // size and is just centred.
        if (KXJson::getBool(json, "Scale9Enable", false)) {
            if (auto* nine = engine::Scale9Sprite::create(picture)) {
                nine->setScale9Enabled(true);
                nine->setContentSize(size);
                nine->setCapInsets(capInsets(json));
                sprite = nine;
            }
        } else {
            sprite = engine::Sprite::create(picture);
        }
        if (sprite != nullptr) {
            addBackground(layer, sprite, size);
        }
    }
    return node;
}

// An editor-only sprite is dropped, and its children with it, because readJsonNode stops at null.
// A layout-only one is replaced by a bare node, which still gets its name, general options and
// children but shows no picture.
engine::Node* KXLayerJson2x::readJsonNodeOptionsSprite(const Json* json, engine::Node* node) {
    if (KXJson::getBool(json, "EditorOnly", false)) {
        return nullptr;
    }
    if (KXJson::getBool(json, "LayoutOnly", false)) {
        return engine::Node::create();
    }
    auto* sprite = dynamic_cast<KXSprite*>(node);
    if (sprite == nullptr) {
        return node;
    }
    std::string file = parseJsonFilePath(json, "FileData");
    if (!file.empty()) {
        // Initialised before the flips and the blend function, so that it cannot overwrite them.
        sprite->initWithFile(file, true);
    }
    sprite->setFlippedX(KXJson::getBool(json, "FlipX", false));
    sprite->setFlippedY(KXJson::getBool(json, "FlipY", false));
    engine::BlendFunc blend = parseJsonBlendFunc(json, "BlendFunc");
    if (auto* view = dynamic_cast<KXSpriteImageView*>(sprite)) {
        // Called through the more derived type, so that its own setBlendFunc is chosen even where
        // the base one is not virtual.
        view->setBlendFunc(blend);
    } else {
        sprite->setBlendFunc(blend);
    }
    return node;
}

engine::Node* KXLayerJson2x::readJsonNodeOptionsImageView(const Json* json, engine::Node* node) {
    engine::Node* result = readJsonNodeOptionsSprite(json, node);
    auto* view = dynamic_cast<KXSpriteImageView*>(result);
    // Also the way out when the sprite reader returned null or a bare node.
    if (view == nullptr) {
        return result;
    }
    bool hasSize = false;
    engine::Size size = parseJsonSize(json, "Size", &hasSize);
    // An explicit size overrides the one that came with the picture.
    if (hasSize) {
        view->setContentSize(size);
    }
    if (KXJson::getBool(json, "Scale9Enable", false)) {
        view->setCapInsets(capInsets(json));
        view->setScale9Enabled(true);
    }
    return result;
}

// Reads the shared picture options first, then the button's own. A normal picture given here
// replaces one loaded from "FileData".
engine::Node* KXLayerJson2x::readJsonNodeOptionsButton(const Json* json, engine::Node* node) {
    engine::Node* result = readJsonNodeOptionsImageView(json, node);
    auto* button = dynamic_cast<KXButton*>(result);
    if (button == nullptr) {
        return result;
    }
    std::string normal = parseJsonFilePath(json, "NormalFileData");
    if (!normal.empty()) {
        button->initWithFile(normal, true);
        button->setNormalFileName(normal);
    }
    std::string disabled = parseJsonFilePath(json, "DisabledFileData");
    if (!disabled.empty()) {
        button->setDisabledFileName(disabled);
    }
    std::string pressed = parseJsonFilePath(json, "PressedFileData");
    if (!pressed.empty()) {
        button->setSelectedFileName(pressed);
        const Json* normalData = KXJson::getObject(json, "NormalFileData");
        // A pressed picture that differs from the normal one already shows the press, so the move
        // effect is switched off. It stays on when both paths are the same or no normal path is
        // given.
        if (KXJson::hasString(normalData, "Path") && KXJson::getString(normalData, "Path", "") != pressed) {
            button->noClickMoveEffect();
        }
    }
    std::string text = KXJson::getString(json, "ButtonText", "");
    std::string font = parseJsonFilePath(json, "FontResource");
    engine::Color3B colour = parseJsonColor(json, "TextColor");
    auto size = static_cast<float>(KXJson::getInt(json, "FontSize", 14));
    // A font file goes in with the title in a single call; without one, the text, size and colour
    // are set one by one on the default font.
    if (!font.empty()) {
        button->setTitle(text.c_str(), font, size, colour);
    } else {
        button->setTitle(text.c_str());
        button->setTitleFontSize(size);
        button->setTitleColor(colour);
    }
    // Comes last, when the disabled picture and the title are already known. A false
    // "DisplayState" means disabled.
    button->setEnabled(KXJson::getBool(json, "DisplayState", true), true);
    return result;
}

engine::Node* KXLayerJson2x::readJsonNodeOptionsLabel(const Json* json, engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (label == nullptr) {
        return node;
    }
    bool hasSize = false;
    engine::Size box = parseJsonSize(json, "Size", &hasSize);
    // Fixed dimensions make the text wrap and align inside a box, so "Size" counts only when the
    // layout marks it as custom.
    if (KXJson::getBool(json, "IsCustomSize", false) && hasSize) {
        label->setDimensions(box.width, box.height);
    }
    label->setAlignment(parseJsonTextHAlignment(json, "HorizontalAlignmentType"),
                        parseJsonTextVAlignment(json, "VerticalAlignmentType"));
    auto size = static_cast<float>(KXJson::getInt(json, "FontSize", 14));
    std::string font = parseJsonFilePath(json, "FontResource");
    // The outline options belong to this branch; a label on the system font gets only its size.
    if (!font.empty()) {
        engine::TTFConfig config = label->getTTFConfig();
        config.fontFilePath = font;
        config.fontSize = size;
        // The outline width is part of the font configuration: set it before the font is made.
        bool outline = KXJson::getBool(json, "OutlineEnabled", false);
        int outlineSize = KXJson::getInt(json, "OutlineSize", 1);
        if (outline && outlineSize > 0) {
            config.outlineSize = outlineSize;
        }
        label->setTTFConfig(config);
        if (outline) {
            label->enableOutline(opaque(parseJsonColor(json, "OutlineColor")), outlineSize);
        }
    } else {
        label->setSystemFontSize(size);
    }
    if (KXJson::getBool(json, "ShadowEnabled", false)) {
        label->enableShadow(opaque(parseJsonColor(json, "ShadowColor")),
                            engine::Size(KXJson::getFloat(json, "ShadowOffsetX", 2), KXJson::getFloat(json, "ShadowOffsetY", -2)),
                            0);
    }
    // The colour is made fully opaque because transparency comes separately, from "Alpha" in the
    // general options.
    label->setTextColor(opaque(parseJsonColor(json, "CColor")));
    if (KXJson::hasString(json, "LabelText")) {
        label->setString(KXJson::getString(json, "LabelText", ""));
    }
    return node;
}

// Sets no colour here: unlike a plain label, this type gets "CColor" from the general options.
engine::Node* KXLayerJson2x::readJsonNodeOptionsBMFont(const Json* json, engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (label == nullptr) {
        return node;
    }
    std::string font = parseJsonFilePath(json, "LabelBMFontFile_CNB");
    if (!font.empty()) {
        label->setBMFontFilePath(font, engine::Vec2(0, 0));
    }
    if (KXJson::hasString(json, "LabelText")) {
        label->setString(KXJson::getString(json, "LabelText", ""));
    }
    return node;
}

// Returns null, dropping the node and its children, when the file is missing or the skeleton
// cannot be made. The two flags work as they do for sprites.
engine::Node* KXLayerJson2x::readJsonNodeOptionsSpine(const Json* json, const char* name) {
    if (KXJson::getBool(json, "EditorOnly", false)) {
        return nullptr;
    }
    if (KXJson::getBool(json, "LayoutOnly", false)) {
        return engine::Node::create();
    }
    std::string file = parseJsonFilePath(json, "JsonFile");
    if (file.empty()) {
        return nullptr;
    }
    // The atlas is expected beside the skeleton data under the same name: hero.json goes with
    // hero.atlas.
    std::string atlas = KXUtils::replace(file.c_str(), ".json", ".atlas");
    auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(
        createJsonNodeByType(name, JsonNodeType_Skeleton, file.c_str(), atlas.c_str(), false));
    if (skeleton == nullptr) {
        return nullptr;
    }
    std::string skin = KXJson::getString(json, "Skin", "");
    if (!skin.empty()) {
        skeleton->setSkin(skin);
    }
    std::string animation = KXJson::getString(json, "Animation", "");
    // Starts by default, and loops by default, but only when an animation is named.
    if (KXJson::getBool(json, "AutoPlay", true) && !animation.empty()) {
        skeleton->playAnimation(animation, KXJson::getBool(json, "Loop", true), 0);
    }
    return skeleton;
}

// An empty path yields no particle, so the node is dropped with its children. The blend function
// is set after creation and so replaces the one from the particle file.
engine::Node* KXLayerJson2x::readJsonNodeOptionsParticle(const Json* json, const char* name) {
    std::string file = parseJsonFilePath(json, "FileData");
    auto* particle = dynamic_cast<engine::ParticleSystem*>(
        createJsonNodeByType(name, JsonNodeType_Particle, file.c_str(), nullptr, false));
    if (particle == nullptr) {
        return nullptr;
    }
    particle->setBlendFunc(parseJsonBlendFunc(json, "BlendFunc"));
    return particle;
}

engine::Node* KXLayerJson2x::readJsonNodeOptionsTMXTiledMap(const Json* json, const char* name) {
    std::string file = parseJsonFilePath(json, "FileData");
    // createJsonNodeByType logs the path and returns null for this type, so the node is left out
    // unless a subclass builds one.
    return createJsonNodeByType(name, JsonNodeType_TiledMap, file.c_str(), nullptr, false);
}

// Hands the nested layout the chain of files around it, which must be in place before
// initFromJsonFile checks it. If main.json, itself outermost, holds item.json, the latter gets
// [main.json]. A failed load is not passed on: the empty layout stays in the tree with its name
// and position.
engine::Node* KXLayerJson2x::readJsonNodeOptionsLayerJson(const Json* json, engine::Node* node) {
    auto* nested = dynamic_cast<KXLayerJson2x*>(node);
    if (nested == nullptr) {
        return node;
    }
    std::string file = parseJsonFilePath(json, "FileData");
    if (!file.empty()) {
        nested->m_enclosingFiles = m_enclosingFiles;
        nested->m_enclosingFiles.push_back(engine::FileUtils::getInstance()->fullPathForFilename(m_jsonFileName));
        // Same fallback as in initFromJsonFile, so that a path that cannot be resolved still
        // compares equal there.
        if (nested->m_enclosingFiles.back().empty()) {
            nested->m_enclosingFiles.back() = m_jsonFileName;
        }
        nested->initFromJsonFile(file.c_str());
    }
    return node;
}

// The direction is worked out first because it is needed to create the node. Only the exact value
// "Vertical" scrolls vertically; a missing or different value means horizontal. Scroll views keep
// it under another key than lists and pages.
engine::Node* KXLayerJson2x::readJsonNodeOptionsScrollLayer(const Json* json, const char* name, JsonNodeType type) {
    const char* directionKey = type == JsonNodeType_ScrollView ? "ScrollDirectionType" : "DirectionType";
    bool horizontal = KXJson::getString(json, directionKey, "") != "Vertical";
    engine::Node* node = createJsonNodeByType(name, type, nullptr, nullptr, horizontal);
    auto* scroll = dynamic_cast<KXScrollLayer*>(node);
    if (scroll == nullptr) {
        return node;
    }
    readJsonNodeOptionsLayer(json, scroll);
    // Follows the layer reader, since that is what puts backgrounds into the protected node.
    if (scroll->hasProtectedNode()) {
        scroll->lockLayerJsonBackground();
    }
    if (type == JsonNodeType_PageView) {
        scroll->setIsPageView(true);
    }
    return scroll;
}
