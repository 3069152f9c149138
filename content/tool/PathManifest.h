#pragma once

#include "Job.h"

#include <string>
#include <vector>

namespace content {

// Bézier paths written as property lists with the arrays "points" and "curves":
//   path PATH
//     point X,Y X1,Y1 X2,Y2     (the point, its handle toward the previous point, toward the next)
//     curve I,J,K ...           (indexes of points, in order)
class PathManifest {
public:
    static void read(const std::string& file, std::vector<Job>& jobs);
};

} // namespace content
