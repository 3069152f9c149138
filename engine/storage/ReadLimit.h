#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The largest file a reader takes of one kind of resource; a larger file is refused before it is read.
struct ReadLimit {
    std::size_t bytes;
    const char* kind;

    // Why a file of that size (or one that grew past the limit while it was read) is refused.
    std::string refusal(const std::string& size) const;

    static const ReadLimit PICTURE;
    static const ReadLimit SOUND;
    static const ReadLimit FONT;
    // Layouts, skeletons, atlases, property lists, message tables, models and the store.
    static const ReadLimit DOCUMENT;
    static const ReadLimit SHADER;
    static const ReadLimit SCRIPT;
    // A file read with no kind of its own.
    static const ReadLimit ANY;
};

} // namespace engine
