/*
 * Walks a parsed layout and records in a PreloadJsonResourceInfo the files it needs. Each format
 * has a root method that locates the node tree and a recursive method that picks files by node
 * kind; both formats share addTexture, addSkeleton and parseAtlasFile. Nothing is loaded here
 * except atlas text, which is read to find its page pictures. No lock is taken, so the caller must
 * be the only one using the info object, as a worker is before it queues the result.
 */
#include "MVFramework/preload/KXLayerJsonPreloadCollector.h"

#include "MVFramework/layout/v2/KXLayerJson2x.h"
#include "MVFramework/preload/PreloadJsonResourceInfo.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/storage/FileUtils.h"

#include <memory>

namespace {

// Takes text by value, so the caller's string is left as it was.
std::string replaceFirst(std::string text, const char* from, const char* to) {
    KXUtils::replace(text, from, to);
    return text;
}

const Json* child(const Json* array, int index) { return KXJson::getItemAt(array, index); }

} // namespace

void KXLayerJsonPreloadCollector::addTexture(const std::string& path, PreloadJsonResourceInfo* info) {
    // Pictures that do not exist are dropped here, so they are never requested or counted as
    // pending. textureFiles is a set, so a picture used by many nodes is loaded once.
    if (!path.empty() && engine::FileUtils::getInstance()->isFileExist(path)) {
        info->textureFiles.insert(path);
    }
}

std::string KXLayerJsonPreloadCollector::filePath(const Json* json, const char* key) {
    return KXJson::getString(KXJson::getObject(json, key), "Path", "");
}

void KXLayerJsonPreloadCollector::addSkeleton(const std::string& jsonFile, const std::string& atlasFile,
                                              PreloadJsonResourceInfo* info) {
    // The pages join textureFiles, so they are loaded with the other pictures, before the second
    // stage loads the skeleton data.
    parseAtlasFile(atlasFile, info);
    info->skeletonFiles.emplace(jsonFile, atlasFile);
}

void KXLayerJsonPreloadCollector::parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo* info) {
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(atlasFile, engine::ReadLimit::DOCUMENT);
    std::string folder = KXUtils::getFilePath(atlasFile.c_str());
    bool previousEmpty = false;
    std::size_t start = 0;
    // Handles only lines ended by a newline; text after the last one is not looked at.
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        std::string line = text.substr(start, end - start);
        // Without this, an empty line in a file with CRLF endings would hold a carriage return and
        // not count as empty, and the page after it would be missed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        // For the lines "", "page.png", "size: 64,64", the second is added because the first is
        // empty, and the third is not because the second has text.
        if (!line.empty() && previousEmpty) addTexture(folder + line, info);
        previousEmpty = line.empty();
    }
}

void KXLayerJsonPreloadCollector::parseJson1xRoot(const Json* root, const std::string& jsonFile,
                                                  PreloadJsonResourceInfo* info) {
    const Json* textures = KXJson::getArray(root, "textures");
    const Json* pngs = KXJson::getArray(root, "texturesPng");
    // True only when both lists have the same length and are not empty: 2 and 2 qualify, 2 and 1
    // or 0 and 0 do not. The pictures then come from texturesPng, and the nodes' own picture names
    // are ignored.
    bool spriteFrameMode = KXJson::getSize(textures) > 0 && KXJson::getSize(pngs) == KXJson::getSize(textures);
    if (spriteFrameMode) {
        std::string folder = KXUtils::getFilePath(jsonFile.c_str());
        for (int i = 0; i < KXJson::getSize(pngs); ++i) {
            const Json* png = child(pngs, i);
            if (png != nullptr && png->is_string()) addTexture(folder + png->get<std::string>(), info);
        }
    }
    parseJson1xNode(KXJson::getObject(root, "widgetTree"), spriteFrameMode, info);
}

void KXLayerJsonPreloadCollector::parseJson1xNode(const Json* node, bool spriteFrameMode,
                                                  PreloadJsonResourceInfo* info) {
    if (node == nullptr) return;
    std::string kind = KXJson::getString(node, "classname", "");
    const Json* options = KXJson::getObject(node, "options");
    // Format 1 spells this member in lower case, unlike the "Path" that filePath reads for format
    // 2.
    auto path = [&](const char* key) { return KXJson::getString(KXJson::getObject(options, key), "path", ""); };
    if (!spriteFrameMode) {
        if (kind == "ImageView") {
            addTexture(path("fileNameData"), info);
        } else if (kind == "LabelBMFont") {
            addTexture(replaceFirst(path("fileNameData"), ".fnt", ".png"), info);
        } else if (kind == "Button") {
            for (const char* key : {"normalData", "pressedData", "disabledData"}) addTexture(path(key), info);
        }
    }
    // Outside the spriteFrameMode test, because skeletons are collected in both modes.
    if (kind == "MVSpineView") {
        const Json* property = KXJson::getItem(options, "customProperty");
        // Declared outside the if block because property may point into the parsed document until
        // the skeleton is added.
        std::unique_ptr<Json> parsed;
        // customProperty may be an object or a string holding JSON text; the string is parsed
        // first, and then both are read alike.
        if (property != nullptr && property->is_string()) {
            const std::string& text = property->get_ref<const std::string&>();
            parsed.reset(KXJson::parse(std::vector<std::uint8_t>(text.begin(), text.end())));
            property = parsed.get();
        }
        if (KXJson::hasString(property, "JsonFile") && KXJson::hasString(property, "AtlasFile")) {
            addSkeleton(KXJson::getString(property, "JsonFile", ""), KXJson::getString(property, "AtlasFile", ""),
                        info);
        }
    }
    const Json* children = KXJson::getArray(node, "children");
    for (int i = 0; i < KXJson::getSize(children); ++i) parseJson1xNode(child(children, i), spriteFrameMode, info);
}

void KXLayerJsonPreloadCollector::parseJson2xRoot(const Json* root, PreloadJsonResourceInfo* info) {
    // The document has one Content object inside another; the inner one holds both the node tree
    // and the animations.
    const Json* content = KXJson::getObject(KXJson::getObject(root, "Content"), "Content");
    parseJson2xNode(KXJson::getObject(content, "ObjectData"), info);
    parseJson2xAnimations(content, info);
}

void KXLayerJsonPreloadCollector::parseJson2xNode(const Json* node, PreloadJsonResourceInfo* info) {
    if (node == nullptr) return;
    JsonNodeType type = KXLayerJson2x::getJsonNodeType(node);
    bool hidden = KXJson::getBool(node, "EditorOnly", false) || KXJson::getBool(node, "LayoutOnly", false);
    // Returning here also skips the children of a hidden sprite or skeleton. For other node types
    // the two flags have no effect.
    if ((type == JsonNodeType_Sprite || type == JsonNodeType_Skeleton) && hidden) return;
    switch (type) {
    case JsonNodeType_Layer:
    case JsonNodeType_Sprite:
    case JsonNodeType_ImageView:
        addTexture(filePath(node, "FileData"), info);
        break;
    case JsonNodeType_Button:
        for (const char* key : {"NormalFileData", "PressedFileData", "DisabledFileData"})
            addTexture(filePath(node, key), info);
        break;
    case JsonNodeType_Skeleton: {
        std::string json = filePath(node, "JsonFile");
        // A node names only its JSON file; the atlas is expected beside it under the same name, so
        // hero.json goes with hero.atlas.
        if (!json.empty()) addSkeleton(json, replaceFirst(json, ".json", ".atlas"), info);
        break;
    }
    case JsonNodeType_BMFontLabel:
        addTexture(replaceFirst(filePath(node, "LabelBMFontFile_CNB"), ".fnt", ".png"), info);
        break;
    case JsonNodeType_LayerJson: {
        std::string nested = filePath(node, "FileData");
        // Only the name is recorded. KXLayerJsonPreload makes a separate request for it, so the
        // nested file's pictures are not part of this result.
        if (!nested.empty()) info->nestedJsonFiles.insert(nested);
        break;
    }
    default:
        // Nodes of other types need no files themselves, but their children are still visited
        // below.
        break;
    }
    const Json* children = KXJson::getArray(node, "Children");
    for (int i = 0; i < KXJson::getSize(children); ++i) parseJson2xNode(child(children, i), info);
}

void KXLayerJsonPreloadCollector::parseJson2xAnimations(const Json* content, PreloadJsonResourceInfo* info) {
    const Json* timelines = KXJson::getArray(KXJson::getObject(content, "Animation"), "Timelines");
    for (int i = 0; i < KXJson::getSize(timelines); ++i) {
        const Json* timeline = child(timelines, i);
        // Only timelines that swap a node's picture name files. Their frames may use pictures that
        // no node shows at first, so the tree walk alone would miss them.
        if (KXJson::getString(timeline, "Property", "") != "FileData") continue;
        const Json* frames = KXJson::getArray(timeline, "Frames");
        for (int f = 0; f < KXJson::getSize(frames); ++f) addTexture(filePath(child(frames, f), "TextureFile"), info);
    }
}
