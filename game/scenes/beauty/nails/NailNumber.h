#pragma once

#include "engine/base/Ref.h"

// A reference-counted nail number, the payload of the "showSingleNail" notification.
class NailNumber : public engine::Ref {
public:
    static NailNumber* create(int value) {
        auto* box = new NailNumber(value);
        box->autorelease();
        return box;
    }
    int getValue() const { return m_value; }

private:
    explicit NailNumber(int value) : m_value(value) {}
    int m_value;
};
