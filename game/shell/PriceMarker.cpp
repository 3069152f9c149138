/*
 * Creates autoreleased markers; one whose init fails is deleted and null returned.
 */
#include "game/shell/PriceMarker.h"

PriceMarker* PriceMarker::create(const std::string& parentName, int number) {
    auto* marker = new PriceMarker(parentName, number);
    if (marker->init()) {
        marker->autorelease();
        return marker;
    }
    delete marker;
    return nullptr;
}
