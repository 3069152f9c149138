#include "MVFramework/base/KXTouchEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kxbase_test {
namespace {

// The drag-out tests with the pickers' arguments (20, 50, 10): strict comparisons, a drift across
// below 50, and a slope steeper than 20 / 50 (a zero drift across passes it).
TEST(TouchEventTest, DragOutTests) {
    struct Case {
        const char* name;
        float worldX, worldY, maxX, maxY;
        std::string expected; // L R H U D V any, each 0/1
    };
    const std::vector<Case> cases = {
        {"left, flat", -11, 0, 11, 0, "1010001"},
        {"left at the distance", -10, 0, 10, 0, "0000000"},
        {"right, slight slope", 30, 10, 30, 10, "0110001"},
        {"right, too steep (and up)", 30, 80, 30, 10, "0001011"},
        {"right at the slope limit is no right", 20, 50, 20, 10, "0001011"},
        {"right, drift across too big", 100, 0, 100, 50, "0000000"},
        {"up", 0, 40, 0, 40, "0001011"},
        {"down past the drift limit of x", 49, -200, 49, -200, "0000111"},
        {"down, x drift 50", 50, -200, 50, 200, "0000000"},
        {"diagonal both", 40, 40, 40, 40, "0111011"},
    };
    for (const Case& c : cases) {
        KXTouchEvent e;
        e.worldOffsetX = c.worldX;
        e.worldOffsetY = c.worldY;
        e.maxOffsetX = c.maxX;
        e.maxOffsetY = c.maxY;
        std::string got;
        for (bool b : {e.isDragOutLeft(20, 50, 10), e.isDragOutRight(20, 50, 10), e.isDragOutLeftRight(20, 50, 10),
                       e.isDragOutUp(20, 50, 10), e.isDragOutDown(20, 50, 10), e.isDragOutUpDown(20, 50, 10),
                       e.isDragOut(20, 50, 10)})
            got += b ? '1' : '0';
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

} // namespace
} // namespace kxbase_test
