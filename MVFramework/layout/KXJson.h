#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// A parsed layout document; objects keep their keys in document order.
using Json = nlohmann::ordered_json;

// Reading helpers over a parsed document: keys are matched without regard to letter case and the
// first match in document order wins; typed getters give the default for an absent key or a value
// of another type. They keep no state and may be used from any thread.
class KXJson {
public:
    // The item under key (case-insensitive), or null; null json or a non-object gives null.
    static const Json* getItem(const Json* json, const char* key);
    // An object or array item only, else null.
    static const Json* getObject(const Json* json, const char* key);
    static const Json* getArray(const Json* json, const char* key);
    // The child at a 0-based position of an array or object, null past the end.
    static const Json* getItemAt(const Json* json, int index);
    static int getSize(const Json* json);

    static int getInt(const Json* json, const char* key, int defaultValue);
    static float getFloat(const Json* json, const char* key, float defaultValue);
    // The text item, or the default when absent or not text.
    static std::string getString(const Json* json, const char* key, const std::string& defaultValue);
    static bool hasString(const Json* json, const char* key);
    // True only for the literal true; present with any other value gives false; absent gives the default.
    static bool getBool(const Json* json, const char* key, bool defaultValue);

    // Parses bytes into a document; null (no throw) when empty or malformed.
    static Json* parse(const std::vector<std::uint8_t>& bytes);
};
