#pragma once

#include "Job.h"

#include <string>
#include <vector>

namespace content {

// Picture manifests: one line per picture, or per numbered range of pictures:
//   PATH [FIRST..LAST] WxH KIND COLOUR [LABEL] [shape=S] [shine=B] [cross=B] [hole=F]
class PictureManifest {
public:
    static void read(const std::string& file, std::vector<Job>& jobs);
};

} // namespace content
