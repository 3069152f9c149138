/*
 * Looks up and converts values in a parsed JSON document without throwing on absent or mistyped
 * items. The keyed getters go through getItem, so its null checks and case-insensitive matching
 * hold for them all, and each then tests the type before converting. Returned item pointers point
 * into the caller's document and are valid only while it lives unchanged; parse is the one call
 * that hands over ownership.
 */
#include "MVFramework/layout/KXJson.h"

#include <cmath>
#include <limits>
#include <strings.h>

const Json* KXJson::getItem(const Json* json, const char* key) {
    if (json == nullptr || key == nullptr || !json->is_object()) {
        return nullptr;
    }
    // A linear scan, since the container's own lookup is case-sensitive. With both "Name" and
    // "name" present, the earlier one is returned whichever is asked for.
    for (auto it = json->begin(); it != json->end(); ++it) {
        if (strcasecmp(it.key().c_str(), key) == 0) {
            return &it.value();
        }
    }
    return nullptr;
}

const Json* KXJson::getObject(const Json* json, const char* key) {
    const Json* item = getItem(json, key);
    return item != nullptr && item->is_object() ? item : nullptr;
}

const Json* KXJson::getArray(const Json* json, const char* key) {
    const Json* item = getItem(json, key);
    return item != nullptr && item->is_array() ? item : nullptr;
}

const Json* KXJson::getItemAt(const Json* json, int index) {
    if (json == nullptr || index < 0 || !(json->is_array() || json->is_object())) {
        return nullptr;
    }
    // The sign was checked above, so the cast to an unsigned type cannot turn a negative index
    // into a large one.
    if (static_cast<std::size_t>(index) >= json->size()) {
        return nullptr;
    }
    // Works for objects too: the position follows document order, and dereferencing gives the
    // value without its key.
    auto it = json->begin();
    std::advance(it, index);
    return &*it;
}

int KXJson::getSize(const Json* json) {
    if (json == nullptr || !(json->is_array() || json->is_object())) {
        return 0;
    }
    return static_cast<int>(json->size());
}

int KXJson::getInt(const Json* json, const char* key, int defaultValue) {
    const Json* item = getItem(json, key);
    if (item == nullptr || !item->is_number()) {
        return defaultValue;
    }
    if (item->is_number_float()) {
        double v = item->get<double>();
        // Converting a double outside int's range is undefined behaviour, so this test must
        // precede the cast. 3.9 gives 3 and -3.9 gives -3, while 1e10 gives the default.
        if (!std::isfinite(v) || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) {
            return defaultValue;
        }
        return static_cast<int>(v);
    }
    // Unsigned values are tested before the signed read, where one above the int64 range would
    // wrap to a negative. 3000000000 exceeds int and gives the default.
    if (item->is_number_unsigned()) {
        auto v = item->get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? defaultValue : static_cast<int>(v);
    }
    auto v = item->get<std::int64_t>();
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) {
        return defaultValue;
    }
    return static_cast<int>(v);
}

float KXJson::getFloat(const Json* json, const char* key, float defaultValue) {
    const Json* item = getItem(json, key);
    if (item == nullptr || !item->is_number()) {
        return defaultValue;
    }
    return static_cast<float>(item->get<double>());
}

std::string KXJson::getString(const Json* json, const char* key, const std::string& defaultValue) {
    const Json* item = getItem(json, key);
    if (item == nullptr || !item->is_string()) {
        return defaultValue;
    }
    return item->get<std::string>();
}

bool KXJson::hasString(const Json* json, const char* key) {
    const Json* item = getItem(json, key);
    return item != nullptr && item->is_string();
}

bool KXJson::getBool(const Json* json, const char* key, bool defaultValue) {
    const Json* item = getItem(json, key);
    if (item == nullptr) {
        return defaultValue;
    }
    // A present 1 or "true" gives false even when the default is true.
    return item->is_boolean() && item->get<bool>();
}

Json* KXJson::parse(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    // The last argument turns exceptions off, so malformed input comes back as a discarded value.
    Json parsed = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (parsed.is_discarded()) {
        return nullptr;
    }
    // The caller owns the result and must delete it, directly or through KXLayerJson::disposeJson.
    return new Json(std::move(parsed));
}
