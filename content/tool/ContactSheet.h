#pragma once

#include <string>
#include <vector>

namespace content {

// Sheets for looking at the item drawings: one picture per folder of drawn items, every
// picture of the folder in a grid over a checkerboard, each with its file name under it.
class ContactSheet {
public:
    // Records a picture drawn as an item (collected before the jobs run).
    static void note(const std::string& path);
    // Writes DIR/<folder with '/' as '_'>.png for every folder noted, from the built pictures
    // under root; returns how many sheets, or -1 with error set.
    static int write(const std::string& dir, const std::string& root, std::string& error);
};

} // namespace content
