#pragma once

#include "MVFramework/layout/KXJson.h"

#include <cstddef>
#include <memory>
#include <string>

// Layout documents the preloader parsed, kept for the layout creation that follows so that the file is
// not read and parsed again: the first creation of a file takes its document, and whatever is left is
// dropped at the next change of the running scene. Files are matched by their full path. Render thread
// only.
class KXParsedLayouts {
public:
    // Keeps the document of file (replacing one kept before); nothing when file cannot be found.
    static void keep(const std::string& file, std::unique_ptr<Json> document);
    // The kept document of file, handed over and forgotten; null when none is kept.
    static std::unique_ptr<Json> take(const std::string& file);
    // Drops every kept document.
    static void clear();
    static std::size_t size();
};
