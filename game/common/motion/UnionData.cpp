/*
 * Builds tagged values on the heap, with one overload per kind. Each gets an object from make with
 * its kind set, then fills the one field belonging to that kind. The other fields keep their zero
 * defaults.
 */
#include "game/common/motion/UnionData.h"

namespace {

UnionData* make(std::uint32_t kind) {
    auto* data = new UnionData();
    data->m_kind = kind;
    return data;
}

} // namespace

UnionData* UnionData::create() { return make(Kind_Empty); }

UnionData* UnionData::create(int value) {
    UnionData* data = make(Kind_Int);
    data->m_int = value;
    return data;
}

UnionData* UnionData::create(float value) {
    UnionData* data = make(Kind_Float);
    data->m_float = value;
    return data;
}

UnionData* UnionData::create(bool value) {
    UnionData* data = make(Kind_Bool);
    data->m_bool = value;
    return data;
}

UnionData* UnionData::create(const std::string& value) {
    UnionData* data = make(Kind_String);
    data->m_string = value;
    return data;
}

// Without this overload a literal would convert to bool rather than std::string. The explicit
// std::string keeps the call from choosing this overload again and recursing. Null becomes an
// empty text of kind String, not Empty.
UnionData* UnionData::create(const char* value) { return create(std::string(value ? value : "")); }

UnionData* UnionData::create(const engine::Vec2& value) {
    UnionData* data = make(Kind_Vec2);
    data->m_vec2 = value;
    return data;
}

UnionData* UnionData::create(const engine::Size& value) {
    UnionData* data = make(Kind_Size);
    data->m_size = value;
    return data;
}

UnionData* UnionData::create(const engine::Rect& value) {
    UnionData* data = make(Kind_Rect);
    data->m_rect = value;
    return data;
}

// Null still gives kind CallFunc, so check the pointer too.
UnionData* UnionData::create(engine::CallFunc* value) {
    UnionData* data = make(Kind_CallFunc);
    data->m_callFunc = value;
    return data;
}
