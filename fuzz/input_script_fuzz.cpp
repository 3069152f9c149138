// The host's script reader: any text reads as commands in frame order or fails naming a line; what reads
// as a screenshot name inside its folder has no part that leaves it.
#include "host/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Whether a relative name climbs out of its folder: absolute, or a part that is "..".
bool leavesFolder(const std::string& name) {
    if (name.empty() || name.front() == '/') return true;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    InputScript script;
    std::string error;
    if (!script.parse(text, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    std::uint64_t frame = 0;
    for (const InputScript::Command& command : script.commands()) {
        if (command.frame < frame || command.line < 1) std::abort();
        frame = command.frame;
        if (command.kind == InputScript::Kind_e::SCREENSHOT && InputScript::isInsideName(command.text) &&
            leavesFolder(command.text))
            std::abort();
    }
    InputScript::keyCode(text);
    return 0;
}
