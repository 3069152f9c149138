#pragma once

#include "engine/audio/DecodedSound.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// Decodes MPEG audio files with libmpg123. Safe to call from several threads at once.
class Mp3Decoder {
public:
    struct Result {
        std::shared_ptr<const DecodedSound> sound; // null on failure
        std::string error;                         // why it failed
    };

    // Decodes the whole file; with keepSamples false only the length is kept.
    static Result decode(const std::string& path, bool keepSamples);
    // Told the path of every file decode is about to read, on the decoding thread (for tests and
    // measurement); empty for none.
    using FileObserver = std::function<void(const std::string& path)>;
    static void setFileObserver(FileObserver observer);
};

} // namespace engine
