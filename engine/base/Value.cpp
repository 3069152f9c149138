/*
 * Implements a variant that holds nothing, a scalar, a string or a nested container, with m_type
 * saying which member is meaningful. Constructors set the type together with its storage, and
 * equality, conversions and descriptions switch on it. Containers live behind owning pointers and
 * are copied deeply, so two values never share one. Conversions don't fail: an unsuitable type
 * gives zero, false, an empty string or an empty container.
 */
#include "engine/base/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <sstream>

namespace engine {

const Value Value::Null;

Value::Value() = default;
Value::Value(int v) : m_type(Type_e::INTEGER) { m_scalar.i = v; }
Value::Value(unsigned v) : m_type(Type_e::UNSIGNED) { m_scalar.u = v; }
Value::Value(float v) : m_type(Type_e::FLOAT) { m_scalar.f = v; }
Value::Value(double v) : m_type(Type_e::DOUBLE) { m_scalar.d = v; }
Value::Value(bool v) : m_type(Type_e::BOOLEAN) { m_scalar.b = v; }
// A null pointer becomes an empty string, still of type STRING, because std::string can't be built
// from null.
Value::Value(const char* v) : m_type(Type_e::STRING), m_string(v ? v : "") {}
Value::Value(std::string v) : m_type(Type_e::STRING), m_string(std::move(v)) {}
Value::Value(ValueVector v) : m_type(Type_e::VECTOR), m_vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : m_type(Type_e::MAP), m_map(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueMapIntKey v)
    : m_type(Type_e::INT_KEY_MAP), m_intMap(std::make_unique<ValueMapIntKey>(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }

Value::Value(Value&& other) noexcept
    : m_type(other.m_type), m_scalar(other.m_scalar), m_string(std::move(other.m_string)),
      m_vector(std::move(other.m_vector)), m_map(std::move(other.m_map)), m_intMap(std::move(other.m_intMap)) {
    // The containers have been moved out, so the type must go back to NONE. Otherwise operator==
    // and getDescription would dereference a null container pointer.
    other.m_type = Type_e::NONE;
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copying first lets a value be assigned from an element of its own container: the old
        // container, and the source within it, are destroyed only after the copy exists.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        m_type = other.m_type;
        m_scalar = other.m_scalar;
        m_string = std::move(other.m_string);
        m_vector = std::move(other.m_vector);
        m_map = std::move(other.m_map);
        m_intMap = std::move(other.m_intMap);
        other.m_type = Type_e::NONE;
    }
    return *this;
}

Value::~Value() = default;

// Meant for a newly constructed value: containers that the source lacks are not reset here.
void Value::copyFrom(const Value& other) {
    m_type = other.m_type;
    m_scalar = other.m_scalar;
    m_string = other.m_string;
    if (other.m_vector) m_vector = std::make_unique<ValueVector>(*other.m_vector);
    if (other.m_map) m_map = std::make_unique<ValueMap>(*other.m_map);
    if (other.m_intMap) m_intMap = std::make_unique<ValueMapIntKey>(*other.m_intMap);
}

// Types must match before contents are compared, so Value(1) differs from Value(1u) and from
// Value(1.0). Containers compare by their contents, not by pointer.
bool Value::operator==(const Value& other) const {
    if (m_type != other.m_type) return false;
    switch (m_type) {
    case Type_e::NONE: return true;
    case Type_e::INTEGER: return m_scalar.i == other.m_scalar.i;
    case Type_e::UNSIGNED: return m_scalar.u == other.m_scalar.u;
    case Type_e::FLOAT: return m_scalar.f == other.m_scalar.f;
    case Type_e::DOUBLE: return m_scalar.d == other.m_scalar.d;
    case Type_e::BOOLEAN: return m_scalar.b == other.m_scalar.b;
    case Type_e::STRING: return m_string == other.m_string;
    case Type_e::VECTOR: return *m_vector == *other.m_vector;
    case Type_e::MAP: return *m_map == *other.m_map;
    case Type_e::INT_KEY_MAP: return *m_intMap == *other.m_intMap;
    }
    return false;
}

namespace {

// Truncates toward zero; out of range saturates, NaN is 0.
int saturatedInt(double d) {
    // NaN fails both range tests below and would reach the cast, whose result is then undefined.
    if (std::isnan(d)) return 0;
    // Both int limits are exact as doubles, so the bounds are sharp: 3e9 gives 2147483647, while
    // -2.9 passes through and truncates to -2.
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

int saturatedInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

int Value::asInt() const {
    switch (m_type) {
    case Type_e::INTEGER: return m_scalar.i;
    // Widened to long long first so that large values saturate instead of turning negative:
    // 4000000000 becomes 2147483647.
    case Type_e::UNSIGNED: return saturatedInt(static_cast<long long>(m_scalar.u));
    case Type_e::FLOAT: return saturatedInt(static_cast<double>(m_scalar.f));
    case Type_e::DOUBLE: return saturatedInt(m_scalar.d);
    case Type_e::BOOLEAN: return m_scalar.b ? 1 : 0;
    // Parses the leading decimal number and ignores the rest: "12abc" gives 12, "3.7" gives 3 and
    // "abc" gives 0.
    case Type_e::STRING: return saturatedInt(std::strtoll(m_string.c_str(), nullptr, 10));
    default: return 0;
    }
}

unsigned Value::asUnsignedInt() const {
    switch (m_type) {
    case Type_e::UNSIGNED: return m_scalar.u;
    case Type_e::STRING: return static_cast<unsigned>(std::strtoul(m_string.c_str(), nullptr, 10));
    // The remaining types go through asInt and its limits; a negative result wraps, so -1 becomes
    // 4294967295.
    default: return static_cast<unsigned>(asInt());
    }
}

double Value::asDouble() const {
    switch (m_type) {
    case Type_e::INTEGER: return m_scalar.i;
    case Type_e::UNSIGNED: return m_scalar.u;
    case Type_e::FLOAT: return m_scalar.f;
    case Type_e::DOUBLE: return m_scalar.d;
    case Type_e::BOOLEAN: return m_scalar.b ? 1.0 : 0.0;
    case Type_e::STRING: return std::strtod(m_string.c_str(), nullptr);
    default: return 0.0;
    }
}

// Goes through double, which holds each int and unsigned exactly; precision is lost only in this
// cast, where 16777217 becomes 16777216.
float Value::asFloat() const { return static_cast<float>(asDouble()); }

bool Value::asBool() const {
    switch (m_type) {
    case Type_e::BOOLEAN: return m_scalar.b;
    // Only these three spellings are false, and case matters: "False", "no" and "0.0" all count as
    // true.
    case Type_e::STRING: return !(m_string.empty() || m_string == "0" || m_string == "false");
    case Type_e::INTEGER: return m_scalar.i != 0;
    case Type_e::UNSIGNED: return m_scalar.u != 0;
    case Type_e::FLOAT: return m_scalar.f != 0.0f;
    case Type_e::DOUBLE: return m_scalar.d != 0.0;
    default: return false;
    }
}

std::string Value::asString() const {
    std::ostringstream out;
    switch (m_type) {
    case Type_e::STRING: return m_string;
    case Type_e::INTEGER: out << m_scalar.i; break;
    case Type_e::UNSIGNED: out << m_scalar.u; break;
    // The stream's default precision keeps six significant digits, so 1234567 as a float prints as
    // 1.23457e+06. The text is not an exact round trip.
    case Type_e::FLOAT: out << m_scalar.f; break;
    case Type_e::DOUBLE: out << m_scalar.d; break;
    case Type_e::BOOLEAN: return m_scalar.b ? "true" : "false";
    default: return "";
    }
    return out.str();
}

namespace {
// Stands in when a value holds no vector. Each thread has its own instance, cleared at each call,
// so whatever was written through an earlier reference is gone the next time.
ValueVector& emptyVector() {
    thread_local ValueVector v;
    v.clear();
    return v;
}
ValueMap& emptyMap() {
    thread_local ValueMap m;
    m.clear();
    return m;
}
ValueMapIntKey& emptyIntMap() {
    thread_local ValueMapIntKey m;
    m.clear();
    return m;
}
} // namespace

const ValueVector& Value::asValueVector() const { return m_vector ? *m_vector : emptyVector(); }
const ValueMap& Value::asValueMap() const { return m_map ? *m_map : emptyMap(); }
const ValueMapIntKey& Value::asIntKeyMap() const { return m_intMap ? *m_intMap : emptyIntMap(); }
// Writing through the result changes this value only if it already holds a vector; a value of
// another type is not converted and the write goes to the scratch object.
ValueVector& Value::asValueVector() { return m_vector ? *m_vector : emptyVector(); }
ValueMap& Value::asValueMap() { return m_map ? *m_map : emptyMap(); }
ValueMapIntKey& Value::asIntKeyMap() { return m_intMap ? *m_intMap : emptyIntMap(); }

// Builds readable text recursively: a vector of 1, "a" and a null value gives [1, "a", null].
// Quotes inside strings are not escaped, so the output is for people rather than for parsing.
std::string Value::getDescription() const {
    switch (m_type) {
    case Type_e::NONE: return "null";
    case Type_e::STRING: return "\"" + m_string + "\"";
    case Type_e::VECTOR: {
        std::string s = "[";
        for (std::size_t i = 0; i < m_vector->size(); ++i) s += (i ? ", " : "") + (*m_vector)[i].getDescription();
        return s + "]";
    }
    case Type_e::MAP: {
        std::string s = "{";
        bool first = true;
        // Entries appear in the map's own iteration order; the flag puts a separator before each
        // one but the first.
        for (auto& [k, v] : *m_map) {
            s += (first ? "" : ", ") + k + ": " + v.getDescription();
            first = false;
        }
        return s + "}";
    }
    case Type_e::INT_KEY_MAP: {
        std::string s = "{";
        bool first = true;
        for (auto& [k, v] : *m_intMap) {
            s += (first ? "" : ", ") + std::to_string(k) + ": " + v.getDescription();
            first = false;
        }
        return s + "}";
    }
    // The numeric and boolean types are left, and they read the same as in asString.
    default: return asString();
    }
}

} // namespace engine
