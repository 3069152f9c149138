#pragma once

#include "MVFramework/base/KXBase.h"
#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/events/TouchInput.h"
#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/DialogKitFixture.h"
#include "tests/support/ImageCompare.h"

#include <cmath>
#include <string>
#include <vector>

namespace dialog_test {

// The dialog kit's stepped GL (Java side, key guards, writable folder), a running scene in a window of
// 480 × 320 (frames are stepped, not drawn), and a resource folder holding the kit's pictures:
//   base/none.png, btn.png (20 × 10), b40.png (40 × 10), b60.png (60 × 10),
//   button/music_def_on.png, button/music_def_off.png, button/menu.png, button/menu_opened.png (20 × 20),
//   snapshotBg.png (100 × 150), snapshotEffect.png (2 × 2).
// Callbacks write to a log as "what name" lines.
class DialogFixture : public testing_support::DialogKitFixture {
protected:
    using Lines = std::vector<std::string>;

    void SetUp() override {
        DialogKitFixture::SetUp();
        if (HasFatalFailure()) return;
        makeResourceFolder({"base", "button"});
        const engine::Color4B grey(90, 90, 90, 255), red(255, 0, 0, 255), green(0, 255, 0, 255);
        writePictures({{"base/none.png", 2, 2, grey},
                       {"btn.png", 20, 10, red},
                       {"b40.png", 40, 10, red},
                       {"b60.png", 60, 10, red},
                       {"button/music_def_on.png", 20, 20, green},
                       {"button/music_def_off.png", 20, 20, red},
                       {"button/menu.png", 20, 20, green},
                       {"button/menu_opened.png", 20, 20, red},
                       {"snapshotBg.png", 100, 150, grey},
                       {"snapshotEffect.png", 2, 2, engine::Color4B(255, 255, 255, 255)}});
        useSearchPaths({m_resources});
        setWindow(480, 320);
        runFreshScene();
    }

    // Moves the clock without a frame (key guards read the clock).
    static void advanceMs(int ms) { engine::Clock::setVirtualMicroseconds(engine::Clock::microsecond() + ms * 1000LL); }

    // A tap of finger id at (x, y).
    void tap(float x, float y, int id = 1) { FrameworkFixture::tap(id, x, y); }

    // Logs "what <node tag>" and whether the event was null.
    KXBase::TouchCallback logger(const std::string& what) {
        return [this, what](engine::Node* node, KXTouchEvent* event) {
            m_log.push_back(what + " " + (node ? std::to_string(node->getTag()) : "null") + (event ? "" : " key"));
        };
    }
    Lines takeLog() {
        Lines out;
        out.swap(m_log);
        return out;
    }

    // The cached texture of a resource picture.
    static engine::Texture2D* textureOf(const std::string& name) {
        return engine::TextureCache::getInstance()->getTextureForKey(files()->fullPathForFilename(name));
    }

    Lines m_log;
};

} // namespace dialog_test
