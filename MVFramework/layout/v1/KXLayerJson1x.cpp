/*
 * Builds a node tree depth first from parsed JSON. initFromJson registers sprite sheets, reads the
 * widget tree with the layout itself as root, and reads the animations last, because they look up
 * finished nodes by name. For each child, createAndReadJsonNode chooses the type,
 * readJsonNodeOptions applies the options and registers the name, and readJsonNode attaches the
 * children, recursing through createAndReadJsonNode. A node that cannot be made returns null and
 * is left out together with its subtree.
 */
#include "MVFramework/layout/v1/KXLayerJson1x.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/v1/KXJsonAnimation.h"
#include "MVFramework/scroll/KXHScrollLayer.h"
#include "MVFramework/scroll/KXScrollLayer.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/storage/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

void logFailure(const char* operation, const std::string& message) {
    engine::Log::warn("KXUtils", "%s: %s", operation, message.c_str());
}

// A missing key counts as 255, so absent colours mean white and absent opacity means opaque.
// Values are clamped before the cast, which would otherwise wrap: 300 becomes 255 instead of 44.
std::uint8_t byteOf(const Json* json, const char* key) {
    return static_cast<std::uint8_t>(std::clamp(KXJson::getInt(json, key, 255), 0, 255));
}

engine::Color3B colorOf(const Json* options, const char* r, const char* g, const char* b) {
    return engine::Color3B(byteOf(options, r), byteOf(options, g), byteOf(options, b));
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/main/a.json" gives
// "ui/main/", and "a.json" gives an empty string.
std::string folderOf(const std::string& file) {
    std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace

KXLayerJson1x* KXLayerJson1x::create() {
    auto* layout = new KXLayerJson1x();
    if (!layout->init()) {
        // The object has not been autoreleased yet at this point, so a failed init has to delete
        // it directly.
        delete layout;
        return nullptr;
    }
    layout->autorelease();
    return layout;
}

KXLayerJson1x* KXLayerJson1x::create(const char* file) {
    auto* layout = new KXLayerJson1x();
    if (!layout->initFromJsonFile(file)) {
        delete layout;
        return nullptr;
    }
    layout->autorelease();
    return layout;
}

KXLayerJson1x::~KXLayerJson1x() = default;

bool KXLayerJson1x::initFromJsonFile(const char* file) {
    // The parsed document is freed when this method returns, so nothing built from it may keep
    // pointers into the JSON.
    std::unique_ptr<Json> document = loadDocument(file);
    return document != nullptr && initFromJson(document.get(), file);
}

bool KXLayerJson1x::initFromJson(const Json* document, const char* file) {
    if (!KXLayer::init() || !KXLayerJson::initFromJson(document, file)) return false;
    // Drops animations of an earlier document, whose actions belong to nodes of that document.
    m_animations.clear();
    const Json* textures = KXJson::getArray(document, "textures");
    const Json* pictures = KXJson::getArray(document, "texturesPng");
    int sheets = KXJson::getSize(textures);
    // Sheets and pictures are paired by index, so frames are used only if both lists have the same
    // non-zero length. Two sheets with two pictures switch to frame names; two sheets with one
    // picture make every sprite load its path as a file.
    m_useSpriteFrames = sheets >= 1 && sheets == KXJson::getSize(pictures);
    if (m_useSpriteFrames) {
        std::string folder = folderOf(file ? file : "");
        for (int i = 0; i < sheets; ++i) {
            const Json* sheet = KXJson::getItemAt(textures, i);
            const Json* picture = KXJson::getItemAt(pictures, i);
            if (!sheet->is_string() || !picture->is_string()) continue;
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                folder + sheet->get<std::string>(), folder + picture->get<std::string>());
        }
    }
    // Passing this makes the root's options apply to the layout itself, with no extra node in
    // between.
    if (const Json* tree = KXJson::getObject(document, "widgetTree")) readJsonNode(tree, this);
    // Has to follow the tree: animations resolve nodes by name, and their key frames need each
    // node's parent to compute positions.
    readAllJsonAnimation(KXJson::getObject(document, "animation"));
    return true;
}

// The class name must match exactly. An unknown or missing name gives JsonNodeType_None, for which
// createAndReadJsonNode builds nothing.
JsonNodeType KXLayerJson1x::getJsonNodeType(const Json* options) {
    static const struct {
        const char* name;
        JsonNodeType type;
    } table[] = {
        {"Panel", JsonNodeType_Layer},         {"ImageView", JsonNodeType_Sprite},
        {"Button", JsonNodeType_Button},       {"Label", JsonNodeType_Label},
        {"MVSpineView", JsonNodeType_Skeleton}, {"LabelBMFont", JsonNodeType_BMFontLabel},
        {"ScrollView", JsonNodeType_ScrollView}, {"ListView", JsonNodeType_ListView},
        {"PageView", JsonNodeType_PageView},
    };
    std::string name = KXJson::getString(options, "classname", "");
    for (const auto& entry : table)
        if (name == entry.name) return entry.type;
    return JsonNodeType_None;
}

std::string KXLayerJson1x::getJsonOptionsPath(const Json* options, const char* key) {
    return KXJson::getString(KXJson::getObject(options, key), "path", "");
}

engine::Node* KXLayerJson1x::createAndReadJsonNode(const Json* json) {
    JsonNodeType type = getJsonNodeType(KXJson::getObject(json, "options"));
    if (type == JsonNodeType_None) return nullptr;
    engine::Node* node = nullptr;
    // These four kinds stay null here and are created in readJsonNodeOptions, because a skeleton
    // needs its file names and the scroll kinds their direction, both of which come from the
    // options.
    if (type != JsonNodeType_Skeleton && type != JsonNodeType_ScrollView && type != JsonNodeType_ListView &&
        type != JsonNodeType_PageView) {
        node = createJsonNodeByType(KXJson::getString(KXJson::getObject(json, "options"), "name", "").c_str(), type,
                                    nullptr, nullptr, false);
        if (!node) return nullptr;
    }
    engine::Node* result = readJsonNode(json, node);
    // Called after the children are attached, so the hook sees the node with its whole subtree.
    if (result) readJsonNodeCompleted(result->getName().c_str(), result);
    return result;
}

engine::Node* KXLayerJson1x::readJsonNode(const Json* json, engine::Node* node) {
    JsonNodeType type = JsonNodeType_None;
    engine::Node* result = readJsonNodeOptions(KXJson::getObject(json, "options"), node, &type);
    if (!result) return nullptr;
    const Json* children = KXJson::getArray(json, "children");
    const engine::Size& size = result->getContentSize();
    const engine::Vec2& anchor = result->getAnchorPoint();
    // Child positions in the JSON are relative to the parent's anchor point, and this offset moves
    // them to the parent's lower-left corner. For a 200 by 100 parent with anchor (0.5, 0.5) it is
    // (100, 50), so a child at (10, -20) ends up at (110, 30).
    engine::Vec2 origin(size.width * anchor.x, size.height * anchor.y);
    std::vector<engine::Node*> made;
    for (int i = 0; i < KXJson::getSize(children); ++i) {
        engine::Node* child = createAndReadJsonNode(KXJson::getItemAt(children, i));
        if (!child) continue;
        child->setPosition(child->getPosition() + origin);
        // readJsonNodeOptions saved the properties before this shift, so they are saved again with
        // the final position.
        if (KXBase* base = KXBase::convertToKXBase(child)) base->saveCurrentProperties();
        result->addChild(child, child->getLocalZOrder());
        made.push_back(child);
    }
    if (type == JsonNodeType_ListView && !dynamic_cast<KXHScrollLayer*>(result) && !made.empty()) {
        // the first cell's top sits at or below the list's top
        float top = 0.0f;
        for (engine::Node* child : made) top = std::max(top, child->getBoundingBox().getMaxY());
        // With a list 300 high and the highest cell top at 420, over is 120 and every cell moves
        // down by 120, which keeps the spacing. If the highest top is within the list, nothing
        // moves.
        float over = top - result->getContentSize().height;
        if (over > 0.0f)
            for (engine::Node* child : made) child->setPositionY(child->getPositionY() - over);
    }
    // Comes last because the scroll layer is set up from children that are already attached and,
    // for a vertical list, already shifted.
    if (auto* scroll = dynamic_cast<KXScrollLayer*>(result)) scroll->initWithSubNodes(scroll->isClipAreaEnabled());
    return result;
}

// The node may be null only for the skeleton and scroll kinds, which create their own, or for an
// unknown type, which then returns null. The panel, sprite, button and label cases use it without
// a check. kindOut is written before anything can fail.
engine::Node* KXLayerJson1x::readJsonNodeOptions(const Json* options, engine::Node* node, JsonNodeType* kindOut) {
    JsonNodeType type = getJsonNodeType(options);
    if (kindOut) *kindOut = type;
    std::string name = KXJson::getString(options, "name", "");
    bool ignoreSize = KXJson::getBool(options, "ignoreSize", true);
    engine::Size size(KXJson::getFloat(options, "width", 0.0f), KXJson::getFloat(options, "height", 0.0f));
    switch (type) {
    case JsonNodeType_Layer:
        node->setContentSize(size);
        if (auto* layer = dynamic_cast<KXLayer*>(node)) {
            bool clip = KXJson::getBool(options, "clipAble", false);
            layer->setClipEnabled(clip);
            if (clip) layer->setClipArea(engine::Rect(0, 0, size.width, size.height), false);
        }
        break;
    case JsonNodeType_Sprite:
        if (auto* sprite = dynamic_cast<KXSprite*>(node)) {
            std::string path = getJsonOptionsPath(options, "fileNameData");
            if (!path.empty()) {
                // The same path text is either a frame name in the sprite frame cache or a file to
                // load, depending on what initFromJson found.
                if (m_useSpriteFrames)
                    sprite->initWithSpriteFrameName(path);
                else
                    sprite->initWithFile(path, true);
            }
        }
        node->setColor(colorOf(options, "colorR", "colorG", "colorB"));
        node->setOpacity(byteOf(options, "opacity"));
        break;
    case JsonNodeType_Button:
        if (auto* button = dynamic_cast<KXButton*>(node)) {
            std::string normal = getJsonOptionsPath(options, "normalData");
            if (!normal.empty()) {
                button->initWithFile(normal, true);
                button->setNormalFileName(normal);
            }
            // The mere presence of pressedData turns off the click move effect, even if its path
            // is empty and no pressed picture is set.
            if (KXJson::getObject(options, "pressedData")) {
                std::string pressed = getJsonOptionsPath(options, "pressedData");
                if (!pressed.empty()) button->setSelectedFileName(pressed);
                button->noClickMoveEffect();
            }
            std::string disabled = getJsonOptionsPath(options, "disabledData");
            if (!disabled.empty()) button->setDisabledFileName(disabled);
            // A title needs both its text and its font name; with either one missing the button
            // stays without a title.
            if (KXJson::hasString(options, "text") && KXJson::hasString(options, "fontName"))
                button->setTitle(KXJson::getString(options, "text", "").c_str(),
                                 KXJson::getString(options, "fontName", ""),
                                 static_cast<float>(KXJson::getInt(options, "fontSize", 20)),
                                 colorOf(options, "textColorR", "textColorG", "textColorB"));
        }
        node->setColor(colorOf(options, "colorR", "colorG", "colorB"));
        node->setOpacity(byteOf(options, "opacity"));
        break;
    case JsonNodeType_Label:
        if (auto* label = dynamic_cast<engine::Label*>(node)) {
            if (KXJson::hasString(options, "fontName")) {
                // Starts from the label's current configuration, so settings other than font file
                // and size are kept.
                engine::TTFConfig config = label->getTTFConfig();
                config.fontFilePath = KXJson::getString(options, "fontName", "");
                config.fontSize = static_cast<float>(KXJson::getInt(options, "fontSize", 20));
                label->setTTFConfig(config);
            }
            float w = KXJson::getFloat(options, "areaWidth", 0.0f);
            float h = KXJson::getFloat(options, "areaHeight", 0.0f);
            // The text area applies only if both sides are non-zero, and fractions are cut off:
            // 120.7 by 40.2 becomes 120 by 40.
            if (w != 0.0f && h != 0.0f) label->setDimensions(static_cast<float>(static_cast<int>(w)),
                                                           static_cast<float>(static_cast<int>(h)));
            // Clamped to 0 to 2 before the cast, so a value such as 5 becomes 2 instead of an
            // undefined alignment; a missing one is 1. The vertical alignment below works the same
            // way.
            label->setHorizontalAlignment(
                static_cast<engine::TextHAlignment_e>(std::clamp(KXJson::getInt(options, "hAlignment", 1), 0, 2)));
            label->setVerticalAlignment(
                static_cast<engine::TextVAlignment_e>(std::clamp(KXJson::getInt(options, "vAlignment", 1), 0, 2)));
            label->setString(KXJson::getString(options, "text", ""));
        }
        node->setColor(colorOf(options, "colorR", "colorG", "colorB"));
        node->setOpacity(byteOf(options, "opacity"));
        break;
    case JsonNodeType_BMFontLabel:
        if (auto* label = dynamic_cast<engine::Label*>(node)) {
            std::string fnt = getJsonOptionsPath(options, "fileNameData");
            if (!fnt.empty()) label->setBMFontFilePath(fnt);
            label->setString(KXJson::getString(options, "text", ""));
        }
        node->setColor(colorOf(options, "colorR", "colorG", "colorB"));
        node->setOpacity(byteOf(options, "opacity"));
        break;
    case JsonNodeType_Skeleton: {
        std::string text = KXJson::getString(options, "customProperty", "");
        // The customProperty value is a string that itself holds JSON, so it takes a second parse
        // to reach the skeleton's settings.
        std::unique_ptr<Json> custom(KXJson::parse(std::vector<std::uint8_t>(text.begin(), text.end())));
        std::string json = KXJson::getString(custom.get(), "JsonFile", "");
        std::string atlas = KXJson::getString(custom.get(), "AtlasFile", "");
        // Both files are required. Returning null here makes readJsonNode stop before it reads the
        // children, so they are dropped too.
        if (json.empty() || atlas.empty()) {
            logFailure("readJsonNodeOptions", "skeleton without files: " + name);
            return nullptr;
        }
        node = createJsonNodeByType(name.c_str(), type, json.c_str(), atlas.c_str(), false);
        auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(node);
        if (!skeleton) return nullptr;
        if (KXJson::hasString(custom.get(), "Skin")) skeleton->setSkin(KXJson::getString(custom.get(), "Skin", ""));
        if (KXJson::hasString(custom.get(), "Animation"))
            skeleton->playAnimation(KXJson::getString(custom.get(), "Animation", ""),
                                    KXJson::getBool(custom.get(), "AniLoop", false), 0);
        break;
    }
    case JsonNodeType_ScrollView:
    case JsonNodeType_ListView:
    case JsonNodeType_PageView: {
        // Only direction 1 is vertical; any other value, or none, gives a horizontal scroller.
        bool horizontal = KXJson::getInt(options, "direction", 2) != 1;
        node = createJsonNodeByType(name.c_str(), type, nullptr, nullptr, horizontal);
        if (!node) return nullptr;
        node->setContentSize(size);
        if (auto* scroll = dynamic_cast<KXScrollLayer*>(node)) {
            // The scroll kinds read "editorClipAble", whereas a panel reads "clipAble".
            bool clip = KXJson::getBool(options, "editorClipAble", false);
            scroll->setClipEnabled(clip);
            if (clip) scroll->setClipArea(engine::Rect(0, 0, size.width, size.height), false);
            if (type == JsonNodeType_PageView) scroll->setIsPageView(true);
        }
        break;
    }
    default:
        break;
    }
    if (!node) return nullptr;
    // From here on the options are common to all kinds, including the root layout. Missing values
    // leave a visible node at (0, 0), unscaled, unrotated and anchored at its centre.
    node->setLocalZOrder(KXJson::getInt(options, "ZOrder", 0));
    node->setPosition(engine::Vec2(KXJson::getFloat(options, "x", 0.0f), KXJson::getFloat(options, "y", 0.0f)));
    node->setScaleX(KXJson::getFloat(options, "scaleX", 1.0f));
    node->setScaleY(KXJson::getFloat(options, "scaleY", 1.0f));
    node->setAnchorPoint(
        engine::Vec2(KXJson::getFloat(options, "anchorPointX", 0.5f), KXJson::getFloat(options, "anchorPointY", 0.5f)));
    node->setRotation(KXJson::getFloat(options, "rotation", 0.0f));
    node->setTag(KXJson::getInt(options, "tag", 0));
    node->setVisible(KXJson::getBool(options, "visible", true));
    // For kinds whose size comes from a picture or text, the JSON size overrides it when
    // ignoreSize is false, so this has to follow the image and font loading above. Panels and
    // scroll kinds already took the size regardless of the flag.
    if (!ignoreSize && (type == JsonNodeType_Sprite || type == JsonNodeType_Button || type == JsonNodeType_BMFontLabel))
        node->setContentSize(size);
    if (type == JsonNodeType_Sprite || type == JsonNodeType_Button) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
            sprite->setFlippedX(KXJson::getBool(options, "flipX", false));
            sprite->setFlippedY(KXJson::getBool(options, "flipY", false));
        }
    }
    // For a skeleton an explicit size sets the touchable area, not the content size.
    if (type == JsonNodeType_Skeleton && !ignoreSize)
        if (auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(node)) skeleton->setTouchAbleSize(size);
    if (KXBase* base = KXBase::convertToKXBase(node)) base->saveCurrentProperties();
    // The root is skipped, so the layout is not registered as its own sub node and keeps the name
    // its owner gave it.
    if (node != this) {
        // This name is how readJsonAnimation later finds the node to animate.
        registerSubNode(name, node);
        node->setName(name);
    }
    return node;
}
