/*
 * Builds a live node tree from a parsed layout document and forwards animation calls to the
 * timeline player loaded from the same document. Loading goes from initFromJsonFile, which refuses
 * circular nesting, to initFromJson, which checks the document's shape and reads the root into the
 * layer itself. From there readJsonNode and createAndReadJsonNode call each other depth first: a
 * node gets its options, then its children, and only then is attached to its parent. The option
 * readers may replace or drop a node on the way, so callers must go on with the returned pointer.
 */
#include "MVFramework/layout/v2/KXLayerJson2x.h"

#include "MVFramework/scroll/KXHScrollLayer.h"
#include "MVFramework/scroll/KXScrollLayer.h"
#include "MVFramework/sprite/KXSpriteImageView.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>

namespace {

// Both the z-order of the first child and the step between siblings, which leaves room to slip
// other nodes in between.
constexpr int FIRST_CHILD_Z = 10;

// For these types the option reader makes the node, because the file or scroll direction it needs
// at creation is only known once the options are read. createAndReadJsonNode therefore passes them
// a null node.
bool createsItsOwnNode(JsonNodeType type) {
    return type == JsonNodeType_Skeleton || type == JsonNodeType_ScrollView || type == JsonNodeType_ListView ||
           type == JsonNodeType_PageView || type == JsonNodeType_Particle || type == JsonNodeType_TiledMap;
}

// Falls back to the name as given when the lookup finds nothing, so the nesting check always has a
// path to compare. readJsonNodeOptionsLayerJson applies the same fallback to the paths it stores;
// the two must stay in step.
std::string resolvedPath(const std::string& file) {
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(file);
    return full.empty() ? file : full;
}

// Why the document is not a format-2 layout, or null. Each level of the content tree may be absent (an
// empty layout) but not of another kind.
const char* contentTreeFault(const Json* document) {
    if (document == nullptr || !document->is_object()) {
        return "is not a JSON object";
    }
    const Json* level = document;
    for (const char* key : {"Content", "Content", "ObjectData"}) {
        level = KXJson::getItem(level, key);
        // An explicit JSON null counts as absent, like a missing key, and ends the walk without a
        // fault.
        if (level == nullptr || level->is_null()) {
            return nullptr;
        }
        if (!level->is_object()) {
            return "has no content tree";
        }
    }
    return nullptr;
}

} // namespace

KXLayerJson2x* KXLayerJson2x::create() {
    auto* layout = new KXLayerJson2x();
    if (!layout->init()) {
        delete layout;
        return nullptr;
    }
    layout->autorelease();
    return layout;
}

KXLayerJson2x* KXLayerJson2x::create(const char* file) {
    auto* layout = new KXLayerJson2x();
    if (!layout->initFromJsonFile(file)) {
        delete layout;
        return nullptr;
    }
    layout->autorelease();
    return layout;
}

bool KXLayerJson2x::initFromJsonFile(const char* file) {
    std::string name = file != nullptr ? file : "";
    std::string full = resolvedPath(name);
    if (std::find(m_enclosingFiles.begin(), m_enclosingFiles.end(), full) != m_enclosingFiles.end() ||
        static_cast<int>(m_enclosingFiles.size()) >= MAX_NESTING) {
        engine::Log::warn("KXUtils", "%s: %s", "initFromJsonFile", ("layout nests itself: " + name).c_str());
        return false;
    }
    std::unique_ptr<Json> document = loadDocument(file);
    return document != nullptr && initFromJson(document.get(), file);
}

// The shape is checked before any initialisation, so a malformed document leaves the layer
// untouched. A document without a root object still succeeds and gives an empty layout.
bool KXLayerJson2x::initFromJson(const Json* document, const char* file) {
    if (const char* fault = contentTreeFault(document)) {
        engine::Log::warn("KXUtils", "%s: %s %s", "KXLayerJson2x::initFromJson", file != nullptr ? file : "", fault);
        return false;
    }
    if (!KXLayer::init() || !KXLayerJson::initFromJson(document, file)) {
        return false;
    }
    const Json* scene = KXJson::getObject(KXJson::getObject(document, "Content"), "Content");
    if (const Json* root = KXJson::getObject(scene, "ObjectData")) {
        readJsonNode(root, this);
    }
    // The player takes the inner "Content" object, the one that also holds the node tree, and is
    // loaded after the tree so that the nodes already exist.
    m_timelinePlayer.load(this, scene);
    return true;
}

// Handles the types that differ in this format and leaves the others to the base class. A null
// result makes the caller drop the node: a particle without a file gives one, and so does each
// tile map.
engine::Node* KXLayerJson2x::createJsonNodeByType(const char* name, JsonNodeType type, const char* file,
                                                  const char* atlasFile, bool horizontal) {
    engine::Node* node = nullptr;
    switch (type) {
    case JsonNodeType_ImageView:
        node = KXSpriteImageView::create();
        break;
    case JsonNodeType_Particle:
        if (file != nullptr && *file != '\0') {
            node = engine::ParticleSystemQuad::create(file);
        }
        break;
    case JsonNodeType_LayerJson:
        // Made empty here; readJsonNodeOptionsLayerJson fills it once the nested file's path is
        // known.
        node = KXLayerJson2x::create();
        break;
    case JsonNodeType_TiledMap:
        engine::Log::debug("KXUtils", "%s: %s", "createJsonNodeByType",
                           (std::string("tile maps are not built: ") + (file != nullptr ? file : "")).c_str());
        break;
    default:
        node = KXLayerJson::createJsonNodeByType(name, type, file, atlasFile, horizontal);
        break;
    }
    if (node != nullptr) {
        // Lets a parent's colour and opacity carry through to its children, so fading a container
        // fades its content.
        node->setCascadeColorEnabled(true);
        node->setCascadeOpacityEnabled(true);
    }
    return node;
}

// Picks the reader for the type, then applies the name and the general options to whatever node
// that reader returned, which need not be the one passed in. A node of unknown type comes back
// unchanged, so an untyped root still gets its children read.
engine::Node* KXLayerJson2x::readJsonNodeOptions(const Json* json, engine::Node* node, JsonNodeType* typeOut) {
    JsonNodeType type = getJsonNodeType(json);
    if (typeOut != nullptr) {
        *typeOut = type;
    }
    if (type == JsonNodeType_None) {
        return node;
    }
    std::string name = KXJson::getString(json, "Name", "");
    engine::Node* result = nullptr;
    switch (type) {
    case JsonNodeType_Layer:
        result = readJsonNodeOptionsLayer(json, node);
        break;
    case JsonNodeType_Sprite:
        result = readJsonNodeOptionsSprite(json, node);
        break;
    case JsonNodeType_Button:
        result = readJsonNodeOptionsButton(json, node);
        break;
    case JsonNodeType_Label:
        result = readJsonNodeOptionsLabel(json, node);
        break;
    case JsonNodeType_Skeleton:
        result = readJsonNodeOptionsSpine(json, name.c_str());
        break;
    case JsonNodeType_BMFontLabel:
        result = readJsonNodeOptionsBMFont(json, node);
        break;
    case JsonNodeType_ScrollView:
    case JsonNodeType_ListView:
    case JsonNodeType_PageView:
        result = readJsonNodeOptionsScrollLayer(json, name.c_str(), type);
        break;
    case JsonNodeType_ImageView:
        result = readJsonNodeOptionsImageView(json, node);
        break;
    case JsonNodeType_Particle:
        result = readJsonNodeOptionsParticle(json, name.c_str());
        break;
    case JsonNodeType_LayerJson:
        result = readJsonNodeOptionsLayerJson(json, node);
        break;
    case JsonNodeType_TiledMap:
        result = readJsonNodeOptionsTMXTiledMap(json, name.c_str());
        break;
    default:
        break;
    }
    // The root is the layer itself, whatever its kind makes.
    if (node == this) {
        result = this;
    }
    if (result == nullptr) {
        return nullptr;
    }
    result->setName(name);
    // Has to follow the type's reader: the general options take the touch area from the content
    // size set there.
    result = readJsonNodeOptionsGeneral(json, result, type);
    if (result != nullptr && result != this) {
        registerSubNode(name, result);
    }
    return result;
}

// Unlike the root, a child of unknown type is skipped together with its whole subtree. The
// completion hook runs once the node's own children are in place but before the node joins its
// parent, so it fires from the leaves upwards and not for the root.
engine::Node* KXLayerJson2x::createAndReadJsonNode(const Json* json, JsonNodeType* typeOut) {
    JsonNodeType type = getJsonNodeType(json);
    if (typeOut != nullptr) {
        *typeOut = type;
    }
    if (type == JsonNodeType_None) {
        return nullptr;
    }
    std::string name = KXJson::getString(json, "Name", "");
    engine::Node* node = nullptr;
    if (!createsItsOwnNode(type)) {
        node = createJsonNodeByType(name.c_str(), type, nullptr, nullptr, false);
        if (node == nullptr) {
            return nullptr;
        }
    }
    engine::Node* result = readJsonNode(json, node);
    if (result != nullptr) {
        readJsonNodeCompleted(name.c_str(), result);
    }
    return result;
}

engine::Node* KXLayerJson2x::readJsonNode(const Json* json, engine::Node* node) {
    JsonNodeType type = JsonNodeType_None;
    engine::Node* result = readJsonNodeOptions(json, node, &type);
    if (result == nullptr) {
        return nullptr;
    }
    const Json* children = KXJson::getArray(json, "Children");
    int z = FIRST_CHILD_Z;
    for (int i = 0; i < KXJson::getSize(children); ++i) {
        const Json* childJson = KXJson::getItemAt(children, i);
        if (!childJson->is_object()) {
            continue;
        }
        JsonNodeType childType = JsonNodeType_None;
        engine::Node* child = createAndReadJsonNode(childJson, &childType);
        if (child == nullptr) {
            continue;
        }
        result->addChild(child, z);
        // Advances only for children really added: if the second of three is dropped, the others
        // get 10 and 20.
        z += FIRST_CHILD_Z;
        if (KXBase* base = KXBase::convertToKXBase(child)) {
            base->saveCurrentProperties();
        }
        if (childType == JsonNodeType_ScrollView || childType == JsonNodeType_ListView ||
            childType == JsonNodeType_PageView) {
            if (auto* scroll = dynamic_cast<KXScrollLayer*>(child)) {
                // Must wait until the scroll layer's own children exist, which the recursion above
                // has ensured. The current clip state is passed back in so that it is kept.
                scroll->initWithSubNodes(scroll->isClipAreaEnabled());
            }
        }
    }
    // Only lists that do not scroll horizontally are aligned. This happens before the parent's
    // loop calls initWithSubNodes on the list, so that call sees the final positions.
    if (type == JsonNodeType_ListView && dynamic_cast<KXHScrollLayer*>(result) == nullptr) {
        alignListChildren(result);
    }
    return result;
}

// Moves all children down by the same amount when the first one's top edge lies above the list's
// height. With a list 300 high and a first child at y 400, height 80 and anchor 0.5, the top is
// 440 and d is 140, so the child ends at y 260 with its top at 300. Children are never moved up.
void KXLayerJson2x::alignListChildren(engine::Node* list) {
    const auto& children = list->getChildren();
    if (children.empty()) {
        return;
    }
    engine::Node* first = children.at(0);
    float top = first->getPositionY() + first->getContentSize().height * (1.0f - first->getAnchorPoint().y);
    float d = top - list->getContentSize().height;
    if (d <= 0) {
        return;
    }
    for (engine::Node* child : children) {
        child->setPositionY(child->getPositionY() - d);
        if (KXBase* base = KXBase::convertToKXBase(child)) {
            // readJsonNode saved the child's properties before this shift, so the stored position
            // has to be renewed.
            base->saveCurrentPosition();
        }
    }
}

KXActionTimeline* KXLayerJson2x::playAllAnimation(bool stopOthersFirst, bool loop, engine::Node* target,
                                                  const TimelineCallback& onStarted) {
    return m_timelinePlayer.playAllAnimation(stopOthersFirst, loop, target, onStarted);
}

KXActionTimeline* KXLayerJson2x::playAnimation(const char* name, bool stopOthersFirst, bool loop, engine::Node* target,
                                               const TimelineCallback& onStarted) {
    return m_timelinePlayer.playAnimation(name, stopOthersFirst, loop, target, onStarted);
}

KXActionTimeline* KXLayerJson2x::playAnimationOnly(const char* name, bool stopOthersFirst, bool loop,
                                                   engine::Node* target, const TimelineCallback& onStarted) {
    // Differs from playAnimationFramesOnly only in the last argument, false here and true there.
    return m_timelinePlayer.playAnimationFramesOnly(name, stopOthersFirst, loop, target, onStarted, false);
}

KXActionTimeline* KXLayerJson2x::playAnimationFramesOnly(const char* name, bool stopOthersFirst, bool loop,
                                                         engine::Node* target, const TimelineCallback& onStarted) {
    return m_timelinePlayer.playAnimationFramesOnly(name, stopOthersFirst, loop, target, onStarted, true);
}

KXActionTimeline* KXLayerJson2x::playAnimationRelative(engine::Node* target, const char* name, bool stopOthersFirst,
                                                       bool loop, const TimelineCallback& onStarted) {
    return m_timelinePlayer.playAnimationRelative(target, name, stopOthersFirst, loop, onStarted);
}

void KXLayerJson2x::stopAllAnimation() {
    m_timelinePlayer.stopAllAnimation();
}

float KXLayerJson2x::getAnimationDuration(const char* name) {
    return m_timelinePlayer.getAnimationDuration(name);
}
