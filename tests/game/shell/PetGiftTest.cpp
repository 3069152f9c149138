#include "tests/game/shell/ShellFixture.h"

#include "game/config/items/ScrollItemsConfig.h"
#include "game/shell/hub/PetGift.h"

#include "engine/base/RandomSeed.h"

#include <algorithm>

namespace game_shell_test {
namespace {

class PetGiftTest : public ShellFixture {
protected:
    void TearDown() override {
        engine::RandomSeed::release();
        ShellFixture::TearDown();
    }
    static GameSaveData* save() { return GameSaveData::getInstance(); }
    static void own(int index) { save()->setItemGetted(PetGift::row(index)->ownershipKey()); }
};

TEST_F(PetGiftTest, CandidatesArePetsToWinNotYetOwned) {
    // Pets 1 to 3 are free or priced; 4 to 15 are to be won.
    std::vector<int> expected;
    for (int index = 3; index < PetGift::PET_COUNT; ++index) expected.push_back(index);
    EXPECT_EQ(PetGift::candidates(), expected);

    // Owned under the row's name ("rabbit") or, for a short name, its key.
    own(4);
    own(14);
    expected.erase(std::remove(expected.begin(), expected.end(), 4), expected.end());
    expected.erase(std::remove(expected.begin(), expected.end(), 14), expected.end());
    EXPECT_EQ(PetGift::candidates(), expected);

    for (int index : expected) own(index);
    EXPECT_TRUE(PetGift::candidates().empty());
    EXPECT_EQ(PetGift::row(-1), nullptr);
    EXPECT_EQ(PetGift::row(PetGift::PET_COUNT), nullptr);
}

TEST_F(PetGiftTest, ThePickedPetIsOfferedOnceAndOnlyWhenItCanBeWon) {
    const std::vector<int> candidates = {3, 7, 9};
    save()->setCurSelectedPetIndex(7);
    EXPECT_EQ(PetGift::choose(candidates), 7);
    EXPECT_EQ(save()->getCurSelectedPetIndex(), -1);

    // Not a candidate (free, owned or no pet at all): one of the candidates is drawn instead.
    for (int picked : {-1, 0, 4, 15, 99}) {
        SCOPED_TRACE(picked);
        save()->setCurSelectedPetIndex(picked);
        engine::RandomSeed::fix(3);
        const int chosen = PetGift::choose(candidates);
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), chosen), candidates.end());
        EXPECT_EQ(save()->getCurSelectedPetIndex(), -1);
    }

    save()->setCurSelectedPetIndex(7);
    EXPECT_EQ(PetGift::choose({}), -1);
    EXPECT_EQ(save()->getCurSelectedPetIndex(), -1);
}

} // namespace
} // namespace game_shell_test
