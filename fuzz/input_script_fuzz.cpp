// The host's script reader: any text reads as commands in frame order or fails naming a line; what reads
// as a screenshot name inside its folder has no part that leaves it.
#include "host/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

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
            (command.text.find("..") == 0 || command.text.find("/../") != std::string::npos ||
             command.text.front() == '/'))
            std::abort();
    }
    InputScript::keyCode(text);
    return 0;
}
