#pragma once

#include <string>

namespace engine {

// A named range of a timeline action, in frames.
struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

} // namespace engine
