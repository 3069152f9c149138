#pragma once

#include <string>

// Plays a key of the sound table once, through the framework's sound service: the row's first file at
// the row's volume and loop flag. -1 when the table has no such key or nothing plays.
class TableSound {
public:
    TableSound() = delete;
    static int play(const std::string& key);
};
