/*
 * Selects the pet to give away. The item table and the save data are combined into a list of pets
 * that can still be won, and one is taken from it, with the player's own pick going before a
 * random draw.
 */
#include "game/shell/hub/PetGift.h"

#include "game/common/save/GameSaveData.h"
#include "game/config/ConfigDataTemplate.h"
#include "game/config/items/PickerItemRows.h"
#include "game/config/items/ScrollItemsConfig.h"

#include "MVFramework/utils/KXUtils.h"

#include <algorithm>
#include <cstdlib>

const ScrollItemsConfig* PetGift::row(int index) {
    if (index < 0 || index >= PET_COUNT) return nullptr;
    ScrollItemsConfig::InitData();
    // Indices count from 0 but row numbers from 1, so index 14 reads row 15.
    return ConfigDataTemplate<ScrollItemsConfig>::row(PickerItemRows::itemKey("p006_monster", index + 1));
}

std::vector<int> PetGift::candidates() {
    GameSaveData* save = GameSaveData::getInstance();
    std::vector<int> pets;
    for (int index = 0; index < PET_COUNT; ++index) {
        const ScrollItemsConfig* pet = row(index);
        if (!pet || save->isItemGetted(pet->ownershipKey())) continue;
        if (std::atoi(pet->stateParam.c_str()) >= 1 && pet->state == STATE_TO_WIN) pets.push_back(index);
    }
    return pets;
}

int PetGift::choose(const std::vector<int>& candidates) {
    GameSaveData* save = GameSaveData::getInstance();
    const int picked = save->getCurSelectedPetIndex();
    // Cleared before the empty check, so a pick is spent even when it is no candidate or nothing
    // can be offered.
    if (picked >= 0) save->setCurSelectedPetIndex(-1);
    if (candidates.empty()) return -1;
    if (std::find(candidates.begin(), candidates.end(), picked) != candidates.end()) return picked;
    return candidates[KXUtils::randomInt(static_cast<int>(candidates.size()))];
}
