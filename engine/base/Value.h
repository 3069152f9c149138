#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

// A dynamically typed value: the contents of property lists and event payloads.
class Value {
public:
    enum class Type_e { NONE, INTEGER, UNSIGNED, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    static const Value Null;

    Value();
    Value(int v);
    Value(unsigned v);
    Value(float v);
    Value(double v);
    Value(bool v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);
    Value(ValueMapIntKey v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    Type_e getType() const { return m_type; }
    bool isNull() const { return m_type == Type_e::NONE; }

    // Conversions never fail: text is parsed leniently, containers give 0, "" or empty. asInt saturates
    // at the ends of int and reads NaN as 0.
    int asInt() const;
    unsigned asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // Container access; on a value of another type these give an empty container.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();
    ValueMapIntKey& asIntKeyMap();

    // A readable rendering for logs and tests.
    std::string getDescription() const;

private:
    void reset();
    void copyFrom(const Value& other);

    Type_e m_type = Type_e::NONE;
    union {
        int i;
        unsigned u;
        float f;
        double d;
        bool b;
    } m_scalar{};
    std::string m_string;
    std::unique_ptr<ValueVector> m_vector;
    std::unique_ptr<ValueMap> m_map;
    std::unique_ptr<ValueMapIntKey> m_intMap;
};

} // namespace engine
