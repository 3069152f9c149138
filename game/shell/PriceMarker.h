#pragma once

#include "MVFramework/sprite/KXSprite.h"

#include <string>

// The empty marker an item of a scene layout carries once it has been prepared for sale: its user tag
// is 0 for a free item and 3 for one priced in hearts, its tag the price, its user string the item key
// and its user reference the price badge. It also keeps the parent's name and the item's number
// (index + 1) the key was built from.
class PriceMarker : public KXSprite {
public:
    static constexpr int FREE = 0;
    static constexpr int PRICED = 3;

    static PriceMarker* create(const std::string& parentName, int number);

    const std::string& getParentName() const { return m_parentName; }
    int getNumber() const { return m_number; }

private:
    PriceMarker(const std::string& parentName, int number) : m_parentName(parentName), m_number(number) {}

    std::string m_parentName;
    int m_number;
};
