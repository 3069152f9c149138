#pragma once

#include <string>
#include <vector>

struct ScrollItemsConfig;

// The pets the hub can give after a mini-game: the rows "p006_monster_%d" of 1 to 15 of the item table,
// by index from 0.
class PetGift {
public:
    PetGift() = delete;

    static constexpr int PET_COUNT = 15;
    // The item state of a pet still to be won.
    static constexpr int STATE_TO_WIN = 5;

    // The pet's row; null for an index outside the pets.
    static const ScrollItemsConfig* row(int index);
    // The pets not owned yet whose row is to be won with a number of at least 1, in index order.
    static std::vector<int> candidates();
    // The pet to offer: the one the player picked in the item picker when it is among the candidates,
    // else one drawn from them; -1 without candidates. The picked pet is used once.
    static int choose(const std::vector<int>& candidates);
};
