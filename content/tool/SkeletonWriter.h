#pragma once

#include "SkeletonModel.h"

#include <string>

namespace content {

// Writes a skeleton as the skeleton format's JSON (version 3.8 dialect): "skeleton", "bones",
// "slots", "skins" as an array of {name, attachments}, "events" and "animations" with
// "bones", "slots" and "events" timelines; curves are "stepped" or the four Bézier numbers
// "curve", "c2", "c3", "c4".
class SkeletonWriter {
public:
    static std::string json(const SkeletonDef& skeleton, const std::string& imagesFolder);
};

} // namespace content
