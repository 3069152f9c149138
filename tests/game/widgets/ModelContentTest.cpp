// Every character of the character table has what the character class asks of its skeleton.

#include "MVFramework/utils/KXUtils.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "game/config/DressConfig.h"
#include "game/config/ModelConfig.h"
#include "tests/game/widgets/ModelFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace widgets_test {
namespace {

class ModelContentTest : public ModelFixture {};

TEST_F(ModelContentTest, EveryCharacterHasItsSkinAnimationsMouthAndDressSlots) {
    // The loop walks the table's map directly, so the rows have to be loaded first.
    ModelConfig::InitData();
    int characters = 0;
    for (const auto& [key, row] : ConfigDataTemplate<ModelConfig>::mapdata) {
        if (key.empty()) continue;
        ++characters;
        Model* model = addModel(key);
        ASSERT_NE(model, nullptr) << key;
        ASSERT_NE(model->m_skeleton.get(), nullptr) << key << ": " << row->skeleton;
        KXSkeletonAnimation* skeleton = model->m_skeleton;
        if (!row->skin.empty()) {
            EXPECT_NE(skeleton->getSkeletonData()->findSkin(row->skin), nullptr) << key << ": skin " << row->skin;
        }

        // Collects the names from the row itself and the lists the character builds from its
        // configuration, so both sources are checked against the skeleton. Empty names count as
        // not set and are skipped below.
        std::vector<std::string> names = {row->idleAnimation, row->startAnimation};
        model->setAutoAnimationFromConfig();
        model->setClickAnimationFromConfig();
        names.insert(names.end(), model->m_autoAnimations.begin(), model->m_autoAnimations.end());
        names.insert(names.end(), model->m_clickAnimations.begin(), model->m_clickAnimations.end());
        if (row->isAnimal)
            names.insert(names.end(), {"aniClick", "aniHappy", "aniHungry", "aniWalk"});
        for (const std::string& name : names) {
            if (!name.empty()) {
                EXPECT_NE(skeleton->getAnimation(name), nullptr) << key << ": " << name;
            }
        }
        if (!row->isAnimal) {
            EXPECT_NE(skeleton->findBone("zui"), nullptr) << key << ": the mouth bone";
        }

        // Every slot of the categories it wears, with the attachment a worn picture replaces.
        for (const auto& [category, index] : model->m_outfit) {
            // The outfit's keys double as row keys of the dress table, which names the slots of a
            // category.
            const DressConfig* dress = ConfigDataTemplate<DressConfig>::row(category);
            ASSERT_NE(dress, nullptr) << category;
            // A category with a skin prefix is worn by changing the whole skin, as the hair is, so
            // it has no slot pictures to check.
            if (!dress->skinPrefix.empty()) continue;
            std::vector<std::string> slots;
            KXUtils::split(dress->slots, "#", slots);
            for (const std::string& slot : slots) {
                EXPECT_NE(skeleton->findSlot(slot), nullptr) << key << ": slot " << slot;
                // A slot alone is not enough: the attachment must exist under the very name the
                // character builds, or a worn picture would have nothing to replace.
                EXPECT_NE(skeleton->getSkeleton()->getAttachment(slot, model->getSlotAttchmentName(category, slot)),
                          nullptr)
                    << key << ": " << model->getSlotAttchmentName(category, slot);
            }
        }
        // The condition on the key sits in the loop header, so other characters make no round. The
        // names run from dorra01 to dorra15.
        for (int hair = 1; hair <= 15 && key == "dorra"; ++hair) {
            char skin[16];
            std::snprintf(skin, sizeof(skin), "dorra%02d", hair);
            EXPECT_NE(skeleton->getSkeletonData()->findSkin(skin), nullptr) << skin;
        }
        model->removeFromParent();
    }
    // Guards against an empty or partly loaded table, with which the loop would pass without
    // checking anything.
    EXPECT_GE(characters, 20);

    KXSkeletonAnimation* bubble = addModel("dorra")->getIdealBubble();
    ASSERT_NE(bubble, nullptr);
    for (const char* name : {"aniStart", "aniIdle", "aniEnd"}) EXPECT_NE(bubble->getAnimation(name), nullptr) << name;
}

} // namespace
} // namespace widgets_test
