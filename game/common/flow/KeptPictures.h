#pragma once

#include <initializer_list>

// Pictures that every scene or every switch shows (the scene base's buttons and counters, the loading
// screen): once loaded, the texture cache keeps them through the purges of the scene switches, so a
// switch decodes none of them again. Render thread only.
class KeptPictures {
public:
    static void keepFiles(std::initializer_list<const char*> files);
    // Every picture the layout file names (the file is read on this thread: keep it small).
    static void keepLayout(const char* layoutFile);
};
