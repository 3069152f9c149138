/*
 * Sets the byte limit for each kind of resource and words the reason given when a file exceeds it.
 */
#include "engine/storage/ReadLimit.h"

namespace engine {

namespace {
constexpr std::size_t MIB = std::size_t(1) << 20;
} // namespace

// The size comes as text, so a word fits too: "grown" gives "grown, more than the 1048576 bytes a
// shader may have".
std::string ReadLimit::refusal(const std::string& size) const {
    return size + ", more than the " + std::to_string(bytes) + " bytes a " + kind + " may have";
}

const ReadLimit ReadLimit::PICTURE{64 * MIB, "picture"};
const ReadLimit ReadLimit::SOUND{32 * MIB, "sound"};
const ReadLimit ReadLimit::FONT{32 * MIB, "font"};
const ReadLimit ReadLimit::DOCUMENT{16 * MIB, "document"};
const ReadLimit ReadLimit::SHADER{MIB, "shader"};
const ReadLimit ReadLimit::SCRIPT{4 * MIB, "script"};
const ReadLimit ReadLimit::ANY{64 * MIB, "file"};

} // namespace engine
