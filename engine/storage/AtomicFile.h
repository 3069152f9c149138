#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Replaces a file as a whole: the data goes to a temporary file beside it, is flushed to the disk and then
// renamed over the target, so a crash leaves either the old file or the new one, never a mix.
class AtomicFile {
public:
    static bool write(const std::string& path, const void* data, std::size_t size);
    static bool write(const std::string& path, const std::string& text) { return write(path, text.data(), text.size()); }
};

} // namespace engine
