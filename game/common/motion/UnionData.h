#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <string>

namespace engine {
class CallFunc;
}

// A tagged value: nothing, or one value of eight kinds. Optional parameters of the animation presets are
// passed as pointers to it; a getter of another kind gives that kind's zero value. The creator owns it
// (delete); the action of kind 8 is neither owned nor retained.
struct UnionData {
    enum Kind_e : std::uint32_t {
        Kind_Empty = 0,
        Kind_Int = 1,
        Kind_Float = 2,
        Kind_Bool = 3,
        Kind_String = 4,
        Kind_Vec2 = 5,
        Kind_Size = 6,
        Kind_Rect = 7,
        Kind_CallFunc = 8,
    };

    static UnionData* create();
    static UnionData* create(int value);
    static UnionData* create(float value);
    static UnionData* create(bool value);
    static UnionData* create(const std::string& value);
    static UnionData* create(const char* value);
    static UnionData* create(const engine::Vec2& value);
    static UnionData* create(const engine::Size& value);
    static UnionData* create(const engine::Rect& value);
    static UnionData* create(engine::CallFunc* value);

    bool isEmpty() const { return m_kind == Kind_Empty; }
    bool isInt() const { return m_kind == Kind_Int; }
    bool isFloat() const { return m_kind == Kind_Float; }
    bool isBool() const { return m_kind == Kind_Bool; }
    bool isString() const { return m_kind == Kind_String; }
    bool isVec2() const { return m_kind == Kind_Vec2; }
    bool isSize() const { return m_kind == Kind_Size; }
    bool isRect() const { return m_kind == Kind_Rect; }
    bool isCallFunc() const { return m_kind == Kind_CallFunc; }

    int getInt() const { return m_int; }
    float getFloat() const { return m_float; }
    bool getBool() const { return m_bool; }
    std::string getString() const { return m_string; }
    engine::Vec2 getVec2() const { return m_vec2; }
    engine::Size getSize() const { return m_size; }
    engine::Rect getRect() const { return m_rect; }
    engine::CallFunc* getCallFunc() const { return m_callFunc; }

    std::uint32_t m_kind = Kind_Empty;
    int m_int = 0;
    float m_float = 0.0f;
    bool m_bool = false;
    std::string m_string;
    engine::Vec2 m_vec2{0.0f, 0.0f};
    engine::Size m_size{0.0f, 0.0f};
    engine::Rect m_rect{0.0f, 0.0f, 0.0f, 0.0f};
    engine::CallFunc* m_callFunc = nullptr;
};
