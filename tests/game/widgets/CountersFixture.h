#pragma once

#include "game/common/save/GameSaveData.h"
#include "tests/game/widgets/DialogWidgetFixture.h"

#include "engine/base/RandomSeed.h"
#include "engine/label/Label.h"

#include <string>

namespace widgets_counters_test {

// The dialog widgets' world (GL, virtual clock, running scene of the design size, sound table, the
// test's resource folder before the built one) with a fresh save store and a fixed random seed.
class CountersFixture : public widgets_dialogs_test::DialogWidgetFixture {
protected:
    void SetUp() override {
        DialogWidgetFixture::SetUp();
        GameSaveData::destroy();
        engine::RandomSeed::fix(7);
    }
    void TearDown() override {
        GameSaveData::destroy();
        engine::RandomSeed::release();
        DialogWidgetFixture::TearDown();
    }

    static GameSaveData* save() { return GameSaveData::getInstance(); }
    static int balance() { return save()->getGameHeartCnt(); }
    static std::string text(const engine::Label* label) { return label ? label->getString() : "<no label>"; }
};

} // namespace widgets_counters_test
