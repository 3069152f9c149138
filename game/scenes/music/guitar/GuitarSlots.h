#pragma once

#include <functional>
#include <string>

// Where the decorated guitars are kept: pictures "guitar%03d.png" and "guitaricon%03d.png" in the writable
// folder, in a ring of 15 slots. "curGuitarNum" holds the newest slot (0 before the first), "guitarNum"
// how many slots hold a picture.
class GuitarSlots {
public:
    static constexpr int RING_SIZE = 15;
    static constexpr const char* CURRENT_KEY = "curGuitarNum";
    static constexpr const char* COUNT_KEY = "guitarNum";

    // The slot after the current one: 1 to 15, then 1 again.
    static int nextSlot(int current);
    // The count after one more guitar, capped at 15.
    static int nextCount(int count);
    static std::string pictureName(int slot);
    static std::string iconName(int slot);

    // Writes the next slot's two pictures through write (the picture's name, then the icon's; true when
    // both were written), and only then records the slot and the count and flushes the store. The slot
    // written, or 0 when the write failed (the numbers stay as they were).
    using Writer = std::function<bool(const std::string& picture, const std::string& icon)>;
    static int store(const Writer& write);
};
