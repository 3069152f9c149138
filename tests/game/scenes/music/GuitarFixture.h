#pragma once

#include "tests/game/scenes/music/SceneFixture.h"

#include "game/scenes/music/guitar/P005.h"
#include "game/scenes/music/guitar/P005_02.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/scene/RenderTexture.h"

#include <memory>

namespace music_test {

// The guitar workshop's two scenes.
class GuitarFixture : public SceneFixture {
protected:
    GuitarFixture() : SceneFixture(5) {}

    // The scene layer running, entered, its talk taken away.
    template <class T> T* runWithoutTalk(engine::Node* node) {
        T* layer = run<T>(node);
        if (layer && layer->getParent()) removeTalk(layer->getParent());
        return layer;
    }

    // The decorating scene of a guitar, risen and ready to paint (star pen 1 chosen).
    P005_02* decorate(int guitar) {
        GameSaveData::getInstance()->setNumOfGuitar(guitar);
        P005_02* scene = runWithoutTalk<P005_02>(P005_02::createSceneNode(nullptr));
        if (!scene) return nullptr;
        stepSeconds(P005_02::START_DELAY + 1.2f);
        EXPECT_NE(scene->getPaintRender(), nullptr);
        scene->chooseStarPen(1);
        return scene;
    }

    // One stroke through a handler triple, the points in world space.
    template <class Begin, class Move, class End>
    void stroke(Begin begin, Move move, End end, const std::vector<engine::Vec2>& points) {
        engine::Touch touch(1, points.front(), points.front());
        KXTouchEvent event;
        event.touch = &touch;
        begin(&event);
        for (const engine::Vec2& p : points) {
            touch.setTouchInfo(1, p, p);
            move(&event);
        }
        end(&event);
        step(1);
    }

    void penStroke(P005_02* scene, const std::vector<engine::Vec2>& points) {
        stroke([scene](KXTouchEvent* e) { scene->penOnTouchAble(nullptr, e); },
               [scene](KXTouchEvent* e) { scene->penOnMove(nullptr, e); },
               [scene](KXTouchEvent* e) { scene->penOnTouchEnded(nullptr, e); }, points);
    }

    void cleanStroke(P005_02* scene, const std::vector<engine::Vec2>& points) {
        stroke([scene](KXTouchEvent* e) { scene->cleanOnTouchAble(nullptr, e); },
               [scene](KXTouchEvent* e) { scene->cleanOnMove(nullptr, e); },
               [scene](KXTouchEvent* e) { scene->cleanOnTouchEnded(nullptr, e); }, points);
    }

    // The render's pixels, upright; alpha of a pixel (x from the left, y from the bottom).
    struct Picture {
        engine::RefPtr<engine::Image> image;
        int alpha(int x, int y) const { return pixel(x, y)[3]; }
        const std::uint8_t* pixel(int x, int y) const {
            const int row = image->getHeight() - 1 - y;
            return image->getData() + (static_cast<std::size_t>(row) * image->getWidth() + x) * 4;
        }
    };
    static Picture read(engine::RenderTexture* render) {
        Picture picture;
        engine::Image* image = render->newImage(true);
        picture.image = image;
        if (image) image->release();
        return picture;
    }
};

} // namespace music_test
