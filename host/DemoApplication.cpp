/*
 * Builds a one-scene demo in which a round marker on a plain background follows the finger. The
 * marker's texture is computed in memory first, and launching fails if that cannot be done; the
 * scene is run only after its nodes and touch listener are in place.
 */
#include "host/DemoApplication.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <vector>

using namespace engine;

namespace {

// A round marker drawn into an image, so the demo needs no resource files.
Texture2D* makeMarkerTexture() {
    constexpr int kSize = 64;
    std::vector<std::uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The half pixel measures from pixel centres, which keeps the circle symmetric:
            // columns 0 and 63 give -31.5 and 31.5. A corner pixel has a squared distance of
            // 1984.5, above the limit of 1024, and stays transparent.
            float dx = x - kSize / 2 + 0.5f, dy = y - kSize / 2 + 0.5f;
            bool inside = dx * dx + dy * dy <= (kSize / 2) * (kSize / 2);
            std::uint8_t* p = &pixels[(y * kSize + x) * 4];
            p[0] = inside ? 255 : 0;
            p[1] = inside ? 200 : 0;
            p[2] = inside ? 40 : 0;
            p[3] = inside ? 255 : 0;
        }
    }
    Image* image = Image::create();
    if (!image || !image->initWithRawData(pixels.data(), pixels.size(), kSize, kSize, Image::PixelFormat_e::RGBA8888, true)) return nullptr;
    return Texture2D::createWithImage(image);
}

} // namespace

bool DemoApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(40, 90, 160, 255)));

    Texture2D* texture = makeMarkerTexture();
    if (!texture) return false;
    Sprite* marker = Sprite::createWithTexture(texture);
    marker->setName("marker");
    // The visible area need not start at zero: with origin (0, 60) and size 960 by 520 the centre
    // is (480, 320).
    Vec2 origin = director->getVisibleOrigin();
    Size visible = director->getVisibleSize();
    marker->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    scene->addChild(marker);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [marker](Touch* touch, Event*) {
        marker->setPosition(touch->getLocation());
        // Returning true claims the touch; without it no move events would follow.
        return true;
    };
    listener->onTouchMoved = [marker](Touch* touch, Event*) { marker->setPosition(touch->getLocation()); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, marker);

    director->runWithScene(scene);
    return true;
}
