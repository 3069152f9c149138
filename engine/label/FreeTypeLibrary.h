#pragma once

struct FT_LibraryRec_;

namespace engine {

// The process's FreeType library, made on first use and kept to the end. Render thread.
class FreeTypeLibrary {
public:
    // Null with a log line when FreeType cannot start.
    static FT_LibraryRec_* get();
};

} // namespace engine
