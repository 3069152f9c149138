/*
 * Reads typed values out of parsed JSON, reporting bad data by exception. Lookups go through
 * member, which treats an absent key, a JSON null and a non-object alike as "not there"; optional
 * getters then return their fallback, while requireArray throws. Types are checked before each get
 * call, so a mismatch surfaces as ReadError and not as the JSON library's own exception.
 */
#pragma once

#include "engine/base/Color.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <stdexcept>
#include <string>
#include <vector>

// Checked access to parsed JSON for the skeleton reader. Every wrong type or value throws ReadError,
// which the reader catches and turns into its error text.
namespace engine::skeleton::jsonread {

using Json = nlohmann::json;

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Callers rely on this never returning: requireArray, for one, dereferences its pointer right
// after the check.
[[noreturn]] inline void fail(const std::string& what) { throw ReadError(what); }

// The pointer refers into `object` and is valid only while that value lives unchanged.
inline const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

inline float toFloat(const Json& v, const char* key) {
    if (!v.is_number()) fail(std::string("'") + key + "' is not a number");
    double d = v.get<double>();
    // Only NaN differs from itself.
    if (d != d) fail(std::string("'") + key + "' is not a number");
    // Clamped because converting a double beyond float's range is undefined; 1e300 becomes
    // FLT_MAX.
    if (d > FLT_MAX) return FLT_MAX;
    if (d < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(d);
}

inline float getFloat(const Json& object, const char* key, float fallback) {
    const Json* v = member(object, key);
    return v ? toFloat(*v, key) : fallback;
}

inline int toInt(const Json& v, const char* key) {
    double d = toFloat(v, key);
    // The limit keeps the cast within a 32-bit int and also rejects values that toFloat clamped.
    // Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (d > 1e9 || d < -1e9) fail(std::string("'") + key + "' is out of range");
    return static_cast<int>(d);
}

inline int getInt(const Json& object, const char* key, int fallback) {
    const Json* v = member(object, key);
    return v ? toInt(*v, key) : fallback;
}

inline bool getBool(const Json& object, const char* key, bool fallback) {
    const Json* v = member(object, key);
    if (!v) return fallback;
    // Strict: the numbers 0 and 1 are refused, not converted.
    if (!v->is_boolean()) fail(std::string("'") + key + "' is not true or false");
    return v->get<bool>();
}

inline std::string getString(const Json& object, const char* key, const std::string& fallback) {
    const Json* v = member(object, key);
    if (!v) return fallback;
    if (!v->is_string()) fail(std::string("'") + key + "' is not a string");
    return v->get<std::string>();
}

// An empty array is accepted; a missing key, a null or another type throws.
inline const Json& requireArray(const Json& object, const char* key) {
    const Json* v = member(object, key);
    if (!v || !v->is_array()) fail(std::string("'") + key + "' is missing or not an array");
    return *v;
}

// `scale` multiplies every element. One element that is not a number fails the whole list.
inline std::vector<float> getFloats(const Json& object, const char* key, float scale = 1.0f) {
    const Json& a = requireArray(object, key);
    std::vector<float> out;
    out.reserve(a.size());
    for (const Json& v : a) out.push_back(toFloat(v, key) * scale);
    return out;
}

// "RRGGBBAA" or "RRGGBB".
inline Color4F parseColor(const std::string& hex, const char* key) {
    if (hex.size() != 8 && hex.size() != 6) fail(std::string("'") + key + "' is not a colour");
    // Alpha starts at 1 and stays so for six digits, as the loop then fills only three channels.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int v = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            char ch = hex[i * 2 + k];
            int d = ch >= '0' && ch <= '9' ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) fail(std::string("'") + key + "' is not a colour");
            // Two hex digits make one channel: "80" gives 8 * 16 + 0 = 128, stored as 128 / 255,
            // about 0.502.
            v = v * 16 + d;
        }
        c[i] = static_cast<float>(v) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

inline Color4F getColor(const Json& object, const char* key, const Color4F& fallback) {
    const Json* v = member(object, key);
    if (!v) return fallback;
    if (!v->is_string()) fail(std::string("'") + key + "' is not a colour");
    return parseColor(v->get<std::string>(), key);
}

} // namespace engine::skeleton::jsonread
