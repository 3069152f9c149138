/*
 * Works out which ring slot and file names the next guitar gets, lets the caller write the
 * pictures, and moves the stored numbers on only after that write succeeds.
 */
#include "game/scenes/music/guitar/GuitarSlots.h"

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <cstdio>

// A value outside 0 to 14 restarts the ring: 14 gives 15, while 15 and -3 both give 1.
int GuitarSlots::nextSlot(int current) { return current >= 0 && current < RING_SIZE ? current + 1 : 1; }

// Clamping first keeps the result within 1 to 15: 15 becomes 14 and ends at 15 again, -4 gives 1.
int GuitarSlots::nextCount(int count) { return std::clamp(count, 0, RING_SIZE - 1) + 1; }

std::string GuitarSlots::pictureName(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "guitar%03d.png", slot);
    return name;
}

std::string GuitarSlots::iconName(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "guitaricon%03d.png", slot);
    return name;
}

int GuitarSlots::store(const Writer& write) {
    engine::UserDefault* values = engine::UserDefault::getInstance();
    const int slot = nextSlot(values->getIntegerForKey(CURRENT_KEY, 0));
    if (!write || !write(pictureName(slot), iconName(slot))) {
        engine::Log::warn("GuitarSlots", "the guitar of slot %d was not written; the saved guitars stay as they were",
                          slot);
        return 0;
    }
    values->setIntegerForKey(CURRENT_KEY, slot);
    values->setIntegerForKey(COUNT_KEY, nextCount(values->getIntegerForKey(COUNT_KEY, 0)));
    if (!values->flush()) engine::Log::warn("GuitarSlots", "the guitar numbers could not be written");
    return slot;
}
