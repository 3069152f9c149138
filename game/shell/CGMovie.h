#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Scene;
} // namespace engine

// The intro film, played full screen by the Java side's video player over a black layer, with a skip
// button except on the first run after install; whatever the player answers, the princess dress-up
// follows through the loading screen.
class CGMovie : public engine::Layer {
public:
    static constexpr const char* MOVIE_FILE = "movie/cg.mp4";
    static constexpr const char* SKIP_FILE = "button/next.png";

    static engine::Scene* createScene();
    static CGMovie* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    void playCGMovie();
    static void gotoNextScene();

    // The skip picture's full path and its place (design units, from the visible area's corner); an empty
    // path and a zero rect when there is none.
    struct SkipButton {
        std::string picture;
        engine::Rect rect;
    };
    static SkipButton getSkipButton();

private:
    CGMovie() = default;
};
