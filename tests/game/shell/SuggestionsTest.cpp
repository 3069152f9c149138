/*
 * Pins down which games the hub suggests and which it picks at random. The deck tests pass the
 * index chooser into draw, so a constant or seeded chooser fixes the order, and then compare what
 * entries() still holds. The random game tests put the last game into the save data and reseed
 * std::srand, since P009::getRandomGameNo takes no arguments. The last test follows P009's static
 * outfit flags until the hub has been shown and replaced.
 */
#include "tests/game/shell/HubFixture.h"

#include "game/common/save/GameSaveData.h"
#include "game/shell/hub/GameSuggestionDeck.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>

namespace game_shell_test {
namespace {

// The deck after a refill and a first draw of its first entry.
std::vector<int> refillFor(int last, int lastSuggested) {
    // A new deck is empty, so this draw refills it and then takes out index 0. The front game is
    // therefore missing from the result: refillFor(5, 4) gives {2, 3, 6} from the refill {1, 2, 3,
    // 6}.
    GameSuggestionDeck deck;
    deck.draw(last, lastSuggested, [](int) { return 0; });
    return deck.entries();
}

TEST(GameSuggestionDeckTest, ARefillLeavesOutTheLastGameAndTheLastSuggestionAmongOneFourAndFive) {
    struct Case {
        int last;
        int lastSuggested;
        std::vector<int> deck; // in order, the first entry (drawn with index 0) included
    } cases[] = {
        {1, -1, {4, 5, 2, 3, 6}},    // after the princess dress-up
        {7, -1, {1, 4, 5, 2, 3, 6}}, // after the title
        {6, -1, {1, 4, 5, 2, 3, 6}}, // after the music stage: 6 stays
        {5, 4, {1, 2, 3, 6}},
        {9, 1, {4, 5, 2, 3, 6}},
    };
    for (const Case& c : cases) {
        std::vector<int> expected(c.deck.begin() + 1, c.deck.end());
        EXPECT_EQ(refillFor(c.last, c.lastSuggested), expected) << "last " << c.last << ", suggested " << c.lastSuggested;
        GameSuggestionDeck deck;
        // refillFor returns the leftovers and not the game drawn, so a second fresh deck checks
        // the front one.
        EXPECT_EQ(deck.draw(c.last, c.lastSuggested, [](int) { return 0; }), c.deck.front());
    }
}

TEST(GameSuggestionDeckTest, TheDeckRunsThroughItsGamesBeforeItRefills) {
    std::mt19937 random(20261228);
    // Turns the deck's size n into an index from 0 to n - 1; n must not be 0. The fixed seed
    // repeats the same draws on every run.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    GameSuggestionDeck deck;
    for (int round = 0; round < 20; ++round) {
        std::set<int> drawn;
        int last = -1;
        const int first = deck.draw(7, last, pick);
        drawn.insert(first);
        last = first;
        // One game has already been taken, hence the + 1: five left over means a deck of six.
        const std::size_t size = deck.entries().size() + 1;
        while (!deck.empty()) {
            const int next = deck.draw(7, last, pick);
            EXPECT_TRUE(drawn.insert(next).second) << next << " came twice in one deck";
            last = next;
        }
        EXPECT_EQ(drawn.size(), size);
    }
    // A deck left over is used first, whatever the last game now is.
    deck.draw(1, -1, [](int) { return 0; });
    // The refill after game 1 is {4, 5, 2, 3, 6}, and index 0 took the 4.
    ASSERT_EQ(deck.entries(), (std::vector<int>{5, 2, 3, 6}));
    // A refill now would leave out 5 and 4. With four entries left there is none: index 3 takes
    // the 6, and 5 stays in although it is the last game.
    EXPECT_EQ(deck.draw(5, 4, [](int n) { return n - 1; }), 6);
    EXPECT_EQ(deck.entries(), (std::vector<int>{5, 2, 3}));
}

TEST(P009Test, TheRandomGameIsOneToFiveAndNeverTheLastChosen) {
    struct Case {
        int last;
        std::vector<int> candidates;
    } cases[] = {
        {3, {1, 4, 5, 2}}, {1, {4, 5, 2, 3}}, {6, {1, 4, 5, 2, 3}}, {9, {1, 4, 5, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(P009::randomGameCandidates(c.last), c.candidates) << c.last;
}

class RandomGameTest : public HubFixture {};

TEST_F(RandomGameTest, TheRandomGameComesFromTheSeededSourceAndCoversItsCandidates) {
    for (int last : {3, 9}) {
        GameSaveData::getInstance()->setLastGame(static_cast<GameNumber>(last));
        const std::vector<int> candidates = P009::randomGameCandidates(last);
        std::srand(77);
        std::vector<int> first;
        // With five equally likely candidates, 200 draws miss a given one with a chance of 0.8 to
        // the power 200, about 4e-20, so a missing game points to the picker.
        for (int i = 0; i < 200; ++i) first.push_back(P009::getRandomGameNo());
        for (int game : first) EXPECT_NE(std::find(candidates.begin(), candidates.end(), game), candidates.end()) << game;
        for (int game : candidates) EXPECT_NE(std::find(first.begin(), first.end(), game), first.end()) << game;
        // The same seed gives the same games.
        std::srand(77);
        for (int i = 0; i < 200; ++i) ASSERT_EQ(P009::getRandomGameNo(), first[static_cast<std::size_t>(i)]);
    }
}

TEST_F(RandomGameTest, OnlyTheTwoCharactersRecordAChangedOutfitAndLeavingTheHubClearsThem) {
    P009::setModelDressIsChanged("tovi", true);
    EXPECT_FALSE(P009::isDorraDressChanged());
    EXPECT_FALSE(P009::isBellaDressChanged());
    P009::setModelDressIsChanged("dorra", true);
    P009::setModelDressIsChanged("bella", true);
    EXPECT_TRUE(P009::isDorraDressChanged());
    EXPECT_TRUE(P009::isBellaDressChanged());
    showHub();
    engine::Scene* other = engine::Scene::create();
    director()->replaceScene(other);
    step(2);
    EXPECT_FALSE(P009::isDorraDressChanged());
    EXPECT_FALSE(P009::isBellaDressChanged());
}

} // namespace
} // namespace game_shell_test
