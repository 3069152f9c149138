/*
 * Turns the values of a format 2 layout node into engine types, with a fixed fallback for what the
 * JSON leaves out. The readers keep no state: each takes a node and a key, fetches the member
 * through KXJson and builds its result from that. Positions, sizes, scales and anchor points all
 * pass through truncate2. The preload collector also uses getJsonNodeType, to decide which files a
 * node needs.
 */
#include "MVFramework/layout/v2/KXLayerJson2x.h"

#include <cmath>
#include <cstring>

namespace {

struct CtypeKind {
    const char* ctype;
    JsonNodeType type;
};

// Several ctypes may share a node type; the lookup compares whole names, case included, and takes
// the first match.
constexpr CtypeKind kCtypes[] = {
    {"SpriteObjectData", JsonNodeType_Sprite},          {"MVSpriteObjectData", JsonNodeType_Sprite},
    {"ImageViewObjectData", JsonNodeType_ImageView},    {"PanelObjectData", JsonNodeType_Layer},
    {"LayerObjectData", JsonNodeType_Layer},            {"SingleNodeObjectData", JsonNodeType_Layer},
    {"MVSpineObjectData", JsonNodeType_Skeleton},       {"ButtonObjectData", JsonNodeType_Button},
    {"TextObjectData", JsonNodeType_Label},             {"TextBMFontObjectData", JsonNodeType_BMFontLabel},
    {"ScrollViewObjectData", JsonNodeType_ScrollView},  {"ListViewObjectData", JsonNodeType_ListView},
    {"PageViewObjectData", JsonNodeType_PageView},      {"ParticleObjectData", JsonNodeType_Particle},
    {"ProjectNodeObjectData", JsonNodeType_LayerJson},  {"GameMapObjectData", JsonNodeType_TiledMap},
};

float truncatedNumber(const Json* json, const char* key, float defaultValue) {
    return KXLayerJson2x::truncate2(KXJson::getFloat(json, key, defaultValue));
}

// absent fills both components when the object itself is missing; missing fills a single component
// left out of it. With parseJsonScale, an object holding only ScaleX 0.5 gives (0.5, 1).
engine::Vec2 pair(const Json* json, const char* key, const char* x, const char* y, float absent, float missing) {
    const Json* item = KXJson::getObject(json, key);
    if (item == nullptr) {
        return engine::Vec2(absent, absent);
    }
    return engine::Vec2(truncatedNumber(item, x, missing), truncatedNumber(item, y, missing));
}

std::uint8_t colourByte(const Json* json, const char* key) {
    // Clamped before the cast, which would otherwise wrap: 300 gives 255, not 44.
    int v = KXJson::getInt(json, key, 255);
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

} // namespace

JsonNodeType KXLayerJson2x::getJsonNodeType(const Json* json) {
    const Json* item = KXJson::getItem(json, "ctype");
    if (item == nullptr || !item->is_string()) {
        return JsonNodeType_None;
    }
    const std::string& ctype = item->get_ref<const std::string&>();
    for (const CtypeKind& entry : kCtypes) {
        if (ctype == entry.ctype) {
            return entry.type;
        }
    }
    return JsonNodeType_None;
}

float KXLayerJson2x::truncate2(float value) {
    // Cuts toward zero: 1.239 gives 1.23 and -1.239 gives -1.23. The volatile float forces the
    // product to single precision before the cut. 0.29f is slightly below 0.29, and its product
    // rounds to 29, giving 0.29; kept in higher precision it would be 28.999999 and give 0.28.
    volatile float scaled = value * 100.0f;
    return std::trunc(static_cast<float>(scaled)) / 100.0f;
}

engine::Vec2 KXLayerJson2x::parseJsonPosition(const Json* json, const char* key) {
    return pair(json, key, "X", "Y", 0.0f, 0.0f);
}

engine::Size KXLayerJson2x::parseJsonSize(const Json* json, const char* key, bool* present) {
    const Json* item = KXJson::getObject(json, key);
    // Lets a caller tell a missing size from one stored as zero, since both return a zero size.
    if (present != nullptr) {
        *present = item != nullptr;
    }
    if (item == nullptr) {
        return engine::Size();
    }
    return engine::Size(truncatedNumber(item, "X", 0.0f), truncatedNumber(item, "Y", 0.0f));
}

engine::Vec2 KXLayerJson2x::parseJsonScale(const Json* json, const char* key) {
    return pair(json, key, "ScaleX", "ScaleY", 1.0f, 1.0f);
}

engine::Vec2 KXLayerJson2x::parseJsonAnchorPoint(const Json* json, const char* key) {
    // Anchor points use the same member names as scales but fall back to 0, not 1.
    return pair(json, key, "ScaleX", "ScaleY", 0.0f, 0.0f);
}

engine::Color3B KXLayerJson2x::parseJsonColor(const Json* json, const char* key) {
    const Json* item = KXJson::getObject(json, key);
    if (item == nullptr) {
        return engine::Color3B(255, 255, 255);
    }
    return engine::Color3B(colourByte(item, "R"), colourByte(item, "G"), colourByte(item, "B"));
}

std::string KXLayerJson2x::parseJsonFilePath(const Json* json, const char* key) {
    return KXJson::getString(KXJson::getObject(json, key), "Path", "");
}

engine::BlendFunc KXLayerJson2x::parseJsonBlendFunc(const Json* json, const char* key) {
    const Json* item = KXJson::getObject(json, key);
    engine::BlendFunc blend;
    blend.src = static_cast<GLenum>(KXJson::getInt(item, "Src", 1));
    blend.dst = static_cast<GLenum>(KXJson::getInt(item, "Dst", 771));
    return blend;
}

engine::TextHAlignment_e KXLayerJson2x::parseJsonTextHAlignment(const Json* json, const char* key) {
    if (!KXJson::hasString(json, key)) {
        return engine::TextHAlignment_e::LEFT;
    }
    // Any string other than HT_Center means RIGHT; LEFT comes only from the key having no string.
    // The vertical reader follows the same pattern.
    return KXJson::getString(json, key, "") == "HT_Center" ? engine::TextHAlignment_e::CENTER
                                                           : engine::TextHAlignment_e::RIGHT;
}

engine::TextVAlignment_e KXLayerJson2x::parseJsonTextVAlignment(const Json* json, const char* key) {
    if (!KXJson::hasString(json, key)) {
        return engine::TextVAlignment_e::TOP;
    }
    return KXJson::getString(json, key, "") == "VT_Center" ? engine::TextVAlignment_e::CENTER
                                                           : engine::TextVAlignment_e::BOTTOM;
}
