/*
 * Plays the film once the layer's entry transition has finished, then moves on from the player's
 * callback. The layer itself draws just a black background; the skip button is handed to the
 * player as a picture path and a rectangle.
 */
#include "game/shell/CGMovie.h"

#include "game/common/Common.h"
#include "game/common/flow/Loading.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

engine::Scene* CGMovie::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (CGMovie* movie = CGMovie::create()) scene->addChild(movie);
    return scene;
}

CGMovie* CGMovie::create() {
    auto* movie = new CGMovie();
    if (movie->init()) {
        movie->autorelease();
        return movie;
    }
    delete movie;
    return nullptr;
}

bool CGMovie::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height));
    return true;
}

// Starting here rather than in init keeps the film from covering a transition still in progress.
void CGMovie::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    playCGMovie();
}

CGMovie::SkipButton CGMovie::getSkipButton() {
    SkipButton skip;
    if (KXUtils::isFirstRunAfterInstall()) return skip;
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(SKIP_FILE);
    engine::Image* image = path.empty() ? nullptr : engine::Image::create();
    // Without its picture the film plays without a skip button.
    if (!image || !image->initWithImageFile(path)) return skip;
    const float width = static_cast<float>(image->getWidth());
    const float height = static_cast<float>(image->getHeight());
    const engine::Vec2 origin = Common::getVisibleOrigin();
    const engine::Size visible = Common::getVisibleSize();
    skip.picture = path;
    // Keeps the picture's right edge 20 units inside the visible area: with an origin of 0, a
    // visible width of 960 and a picture 100 wide, x is 960 - 100 - 20 = 840.
    skip.rect = engine::Rect(origin.x + visible.width - width - 20, origin.y + 20, width, height);
    return skip;
}

void CGMovie::playCGMovie() {
    const SkipButton skip = getSkipButton();
    const std::string movie = engine::FileUtils::getInstance()->fullPathForFilename(MOVIE_FILE);
    // Falls back to the relative name if no full path was found. The callback captures nothing, so
    // it does not depend on this layer still being alive.
    KXUtils::playVideo(movie.empty() ? MOVIE_FILE : movie.c_str(), [](int, const char*) { gotoNextScene(); },
                       skip.picture.c_str(), skip.rect, engine::Rect());
}

void CGMovie::gotoNextScene() { Loading::gotoScene(GameNumber_PrincessDress, nullptr); }
