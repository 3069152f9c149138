#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace resource_audit {

// A picture's look: the mean colour of a 6 x 6 grid over the box of its opaque pixels.
std::vector<double> lookOf(const engine::Image& image);
// The look of a resource picture (a failed expectation when it does not load).
std::vector<double> lookOf(const std::string& name);
// How far two looks lie apart (the root mean square of the colour differences, 0 to 255).
double lookDistance(const std::vector<double>& a, const std::vector<double>& b);

// What the content tool made each thumbnail from (RESOURCE_THUMBS_LIST): the target and, for a skeleton,
// its skin and the pictures worn over its regions. Empty when the list is missing.
struct Thumbnail {
    std::string target, skin;
    std::vector<std::string> worn; // sorted
};
std::map<std::string, Thumbnail> thumbnails();

} // namespace resource_audit
