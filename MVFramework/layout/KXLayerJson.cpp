/*
 * Turns a layout file into a KXLayerJson: loadDocument supplies the parsed tree, isJson1x picks
 * the reader class, and that reader's initFromJson builds the nodes. The base initFromJson only
 * resets the layer, and createJsonNodeByType makes bare nodes by kind. The animation methods
 * defined here are defaults that start nothing.
 */
#include "MVFramework/layout/KXLayerJson.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXParsedLayouts.h"
#include "MVFramework/layout/v2/KXLayerJson2x.h"
#include "MVFramework/layout/v1/KXLayerJson1x.h"
#include "MVFramework/scroll/KXHScrollLayer.h"
#include "MVFramework/scroll/KXVScrollLayer.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/storage/FileUtils.h"

namespace {

void logFailure(const char* operation, const std::string& message) {
    engine::Log::warn("KXUtils", "%s: %s", operation, message.c_str());
}

} // namespace

KXLayerJson* KXLayerJson::create(const char* file) {
    std::unique_ptr<Json> document = loadDocument(file);
    if (document == nullptr) {
        return nullptr;
    }
    KXLayerJson* layout = nullptr;
    // The cast gives both branches a common type, as the two reader classes do not convert to each
    // other. Any document without a widgetTree key goes to KXLayerJson2x, which may still refuse
    // it.
    KXLayerJson* reader = isJson1x(document.get()) ? static_cast<KXLayerJson*>(new KXLayerJson1x()) : new KXLayerJson2x();
    // A reader that refuses the document has logged why.
    if (reader->initFromJson(document.get(), file)) {
        // The reader only borrows the document, which is freed when create returns, so a layout
        // must not keep pointers into it.
        reader->autorelease();
        layout = reader;
    } else {
        // A refused reader was never autoreleased, so it is deleted here and the caller gets null.
        delete reader;
    }
    return layout;
}

KXLayerJson::~KXLayerJson() {
    // Gives up the table's references to its nodes while the layer is still whole.
    clearSubNodes();
}

std::vector<std::uint8_t> KXLayerJson::readJsonFileData(const char* file) {
    if (file == nullptr || *file == '\0') {
        return {};
    }
    auto* files = engine::FileUtils::getInstance();
    // An unresolved name and an unreadable file look alike to the caller: both end as empty bytes.
    std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        return {};
    }
    return files->getDataFromFile(path, engine::ReadLimit::DOCUMENT);
}

Json* KXLayerJson::readJsonFromFile(const char* file, bool* flag) {
    if (flag != nullptr) {
        *flag = false;
    }
    // Building a std::string from null is undefined, so a null file becomes an empty name for the
    // log.
    std::string name = file != nullptr ? file : "";
    std::vector<std::uint8_t> bytes = readJsonFileData(file);
    if (bytes.empty()) {
        logFailure("readJsonFromFile", "missing or empty " + name);
        return nullptr;
    }
    Json* document = KXJson::parse(bytes);
    if (document == nullptr) {
        logFailure("readJsonFromFile", "malformed " + name);
    }
    // The caller owns the document; loadDocument wraps it in a unique_ptr, other callers can use
    // disposeJson.
    return document;
}

void KXLayerJson::disposeJson(Json* json, bool /*flag*/) {
    delete json;
}

std::unique_ptr<Json> KXLayerJson::loadDocument(const char* file) {
    // Kept documents are looked up by the name exactly as passed, before any path is resolved.
    // What take returns is moved to the caller, so no file is read in that case.
    if (std::unique_ptr<Json> kept = KXParsedLayouts::take(file != nullptr ? file : "")) return kept;
    return std::unique_ptr<Json>(readJsonFromFile(file, nullptr));
}

const Json* KXLayerJson::Json_getItemAt(const Json* json, int index) {
    return KXJson::getItemAt(json, index);
}

bool KXLayerJson::Json_getBool(const Json* json, const char* key, bool defaultValue) {
    return KXJson::getBool(json, key, defaultValue);
}

bool KXLayerJson::isJson1x(const Json* json) {
    // Only the key's presence counts, in any letter case and with any value. Null or a non-object
    // gives false.
    return KXJson::getItem(json, "widgetTree") != nullptr;
}

engine::Node* KXLayerJson::createJsonNodeByType(const char* /*name*/, JsonNodeType type, const char* file,
                                                const char* atlasFile, bool horizontal) {
    switch (type) {
    case JsonNodeType_Layer:
        return KXLayer::create();
    case JsonNodeType_Sprite:
        return KXSprite::create();
    case JsonNodeType_Button:
        return KXButton::create();
    case JsonNodeType_Label:
    case JsonNodeType_BMFontLabel:
        return engine::Label::create();
    case JsonNodeType_Skeleton: {
        // A skeleton cannot be made without its file, whereas a missing atlas name just becomes
        // empty text.
        if (file == nullptr || *file == '\0') {
            return nullptr;
        }
        std::string atlas = atlasFile != nullptr ? atlasFile : "";
        KXSkeletonAnimation* skeleton = nullptr;
        // Skeleton data already in the cache is used without loading the file, and atlasFile then
        // plays no part in the creation. Otherwise the skeleton is created from the file and atlas
        // at scale 1.
        if (KXSkeletonData* data = KXSkeletonDataCache::getInstance()->getSkeletonData(file)) {
            skeleton = KXSkeletonAnimation::createWithData(data);
        } else {
            skeleton = KXSkeletonAnimation::createWithFile(file, atlas, 1.0f);
        }
        if (skeleton != nullptr) {
            // Both names are recorded on either path, so a skeleton made from cached data also
            // knows its files.
            skeleton->setSkeletonDataFile(file);
            skeleton->setAtlasFile(atlas);
        }
        return skeleton;
    }
    case JsonNodeType_ScrollView:
    case JsonNodeType_ListView:
    case JsonNodeType_PageView:
        // The three scrolling kinds share two classes, and only horizontal decides between them.
        if (horizontal) {
            return KXHScrollLayer::create();
        }
        return KXVScrollLayer::create();
    // Callers must be ready for null, both for kinds without a case and for a skeleton that could
    // not be made.
    default:
        return nullptr;
    }
}

// An empty hook for subclasses that want to adjust each node as it is read.
void KXLayerJson::readJsonNodeCompleted(const char* /*name*/, engine::Node* /*node*/) {}

// This default and the two after it ignore their arguments: they return null and never call the
// callback, so callers must not wait for it.
KXActionTimeline* KXLayerJson::playAnimationOnly(const char*, bool, bool, engine::Node*, const TimelineCallback&) {
    return nullptr;
}

KXActionTimeline* KXLayerJson::playAnimationFramesOnly(const char*, bool, bool, engine::Node*,
                                                       const TimelineCallback&) {
    return nullptr;
}

KXActionTimeline* KXLayerJson::playAnimationRelative(engine::Node*, const char*, bool, bool,
                                                     const TimelineCallback&) {
    return nullptr;
}

bool KXLayerJson::initFromJson(const Json* /*document*/, const char* file) {
    // The name is stored before anything is built. The base step cannot fail and does not look at
    // the document.
    m_jsonFileName = file != nullptr ? file : "";
    // The table holds its own references, so nodes registered in it outlive this removal and are
    // let go by clearSubNodes. Calling this again therefore starts from an empty tree and table.
    removeAllChildrenWithCleanup(true);
    clearSubNodes();
    return true;
}
