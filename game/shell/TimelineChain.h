#pragma once

#include <functional>
#include <string>
#include <vector>

class KXLayerJson;

// Plays named timelines of a layout one after the other, each once, each starting at the last frame of
// the one before, and then runs a callback. A name the layout has no timeline for is passed over, so
// the callback always comes (at once when none of the names can be played); a play that has not reached its
// last frame a quarter past its range's time (and 0.25 s) is passed over too.
class TimelineChain {
public:
    static void play(KXLayerJson* layout, std::vector<std::string> names, std::function<void()> done);

private:
    static void playFrom(KXLayerJson* layout, const std::vector<std::string>& names, std::size_t index,
                         const std::function<void()>& done);
};
