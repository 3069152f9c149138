/*
 * Reduces a picture to a coarse grid of average colours, so that an icon and the larger picture it
 * shows can be compared despite different sizes and transparent margins. Two such looks are then
 * measured against each other as one colour distance. The list of generated icons is read
 * separately, as a map from icon path to what the icon was made from.
 */
#include "tests/content/PictureLooks.h"

#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "tests/content/ResourceChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace resource_audit {

std::vector<double> lookOf(const engine::Image& image)
{
    const int w = image.getWidth(), h = image.getHeight();
    const size_t bytes = image.hasAlpha() ? 4 : 3;
    auto at = [&](int x, int y) { return image.getData() + (size_t(y) * size_t(w) + size_t(x)) * bytes; };
    auto alpha = [&](int x, int y) { return bytes == 4 ? at(x, y)[3] : 255; };
    // The box starts inside out, so right stays below left when no pixel is more than half opaque,
    // and the look is then all zeros.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alpha(x, y) > 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    std::vector<double> look(6 * 6 * 3, 0.0);
    if (right < left)
        return look;
    std::vector<int> counts(36, 0);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            if (alpha(x, y) <= 128)
                continue;
            // Integer division picks the row and column within the box: in a 60 by 60 box, offset
            // x 25, y 59 gives column 2, row 5, cell 32.
            const int cell = (y - top) * 6 / (bottom - top + 1) * 6 + (x - left) * 6 / (right - left + 1);
            for (int c = 0; c < 3; ++c)
                look[size_t(cell * 3 + c)] += at(x, y)[c];
            ++counts[size_t(cell)];
        }
    // A cell without counted pixels divides by 1 and stays black.
    for (int cell = 0; cell < 36; ++cell)
        for (int c = 0; c < 3; ++c)
            look[size_t(cell * 3 + c)] /= std::max(1, counts[size_t(cell)]);
    return look;
}

// Root mean square over all channels: looks that differ by 40 everywhere are 40 apart. Both must
// have the same length.
double lookDistance(const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / double(a.size()));
}

std::vector<double> lookOf(const std::string& name)
{
    engine::RefPtr<engine::Image> image(engine::Image::create());
    std::string error;
    EXPECT_TRUE(image->loadFile(resolve(name), false, error)) << name << ": " << error;
    return lookOf(*image);
}

std::map<std::string, Thumbnail> thumbnails()
{
    std::map<std::string, Thumbnail> list;
    std::ifstream file(RESOURCE_THUMBS_LIST);
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        std::string path, word;
        Thumbnail thumbnail;
        words >> path >> thumbnail.target;
        while (words >> word) {
            if (word.rfind("skin=", 0) == 0)
                thumbnail.skin = word.substr(5);
            if (word.rfind("worn=", 0) != 0)
                continue;
            std::istringstream pictures(word.substr(5));
            for (std::string picture; std::getline(pictures, picture, ',');)
                thumbnail.worn.push_back(picture);
        }
        // Sorted because PickerIconsTest compares this list with an outfit it sorts too.
        std::sort(thumbnail.worn.begin(), thumbnail.worn.end());
        list[path] = thumbnail;
    }
    return list;
}

} // namespace resource_audit
