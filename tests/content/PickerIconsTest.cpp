// The icons of the characters a child picks are small pictures of what they give: each band and pet
// icon of the music stage's picker, and each icon of the guest switcher, is made from the skeleton, the
// skin and the outfit the scene puts on, and looks like the character the scene shows. No priced item of
// a picker gives the same files as another item of its category.

#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "engine/image/Image.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/data/Skin.h"
#include "engine/storage/FileUtils.h"
#include "game/config/ConfigDataTemplate.h"
#include "game/config/DressConfig.h"
#include "game/config/ModelConfig.h"
#include "game/config/ScrollCategoryConfig.h"
#include "game/config/items/ScrollItemsConfig.h"
#include "game/scenes/beauty/dress/P002.h"
#include "game/widgets/Model.h"
#include "tests/content/PictureLooks.h"
#include "tests/content/ResourceChecks.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace resource_audit;

namespace {

// An icon and the character (a ModelConfig key) its row or scene gives; a chosen icon shows the same
// figure on a golden disc.
struct CharacterIcon {
    std::string icon, character, where;
    bool chosen = false;
};

// "p006_npc_3" -> category "p006_npc", index 3.
bool splitKey(const std::string& key, std::string& category, int& index)
{
    const size_t cut = key.rfind('_');
    if (cut == std::string::npos)
        return false;
    category = key.substr(0, cut);
    index = std::atoi(key.c_str() + cut + 1);
    return index > 0;
}

// Every character row of the pickers (kind 2): its icon is the category's icon of its index.
std::vector<CharacterIcon> pickerCharacterIcons()
{
    ScrollItemsConfig::InitData();
    ScrollCategoryConfig::InitData();
    std::vector<CharacterIcon> icons;
    for (const auto& [key, row] : ConfigDataTemplate<ScrollItemsConfig>::mapdata) {
        std::string category;
        int index = 0;
        if (row->kind != 2 || !splitKey(key, category, index))
            continue;
        const ScrollCategoryConfig* items = ConfigDataTemplate<ScrollCategoryConfig>::row(category);
        EXPECT_NE(items, nullptr) << key;
        if (items)
            icons.push_back({items->itemIcon(index), row->name, "picker row " + key});
    }
    return icons;
}

// The guest switcher's icons, in the order of its layout's icon layer, each with the guest it shows,
// plain and chosen.
std::vector<CharacterIcon> switcherIcons()
{
    nlohmann::json layout;
    EXPECT_EQ(loadJson(resolve(P002::LAYOUT_FILE), &layout), "");
    std::vector<std::string> files;
    std::vector<const nlohmann::json*> open{&layout};
    while (!open.empty()) {
        const nlohmann::json* node = open.back();
        open.pop_back();
        if (node->is_object() && node->value("Name", "") == P002::ICON_LAYER && node->contains("Children")) {
            for (const nlohmann::json& child : (*node)["Children"])
                files.push_back(child["FileData"]["Path"].get<std::string>());
            break;
        }
        if (node->is_structured())
            for (const nlohmann::json& child : *node)
                open.push_back(&child);
    }
    std::vector<CharacterIcon> icons;
    const auto& guests = P002::iconGuests();
    EXPECT_EQ(files.size(), guests.size()) << P002::LAYOUT_FILE;
    for (size_t i = 0; i < std::min(files.size(), guests.size()); ++i) {
        const std::string chosen = files[i].substr(0, files[i].size() - 4) + "_s.png";
        const std::string where = "guest switcher icon " + std::to_string(i + 1);
        icons.push_back({files[i], guests[i], where});
        icons.push_back({chosen, guests[i], where, true});
    }
    return icons;
}

class PickerIconsTest : public testing_support::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        files()->setResourceRoot(resourceRoot() + "/");
        files()->setSearchPaths({"zh-cn/", ""});
        ModelConfig::InitData();
        DressConfig::InitData();
    }
    void TearDown() override
    {
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        GLFixture::TearDown();
    }

    // The character as the scene makes it, in its default outfit, drawn whole into the frame.
    engine::Image* drawCharacter(Model* model)
    {
        setFrameSize(256, 512);
        const engine::Size size = model->getContentSize();
        model->setScale(std::min(240 / size.width, 440 / size.height));
        model->setPosition(128, 20);
        model->getSkeleton()->update(0);
        beginFrame();
        model->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
};

TEST_F(PickerIconsTest, ACharacterIconIsMadeFromTheCharacterItGivesAndLooksLikeIt)
{
    std::vector<CharacterIcon> icons = pickerCharacterIcons();
    ASSERT_GE(icons.size(), 24u);
    for (const CharacterIcon& icon : switcherIcons())
        icons.push_back(icon);
    const std::map<std::string, Thumbnail> made = thumbnails();
    for (const CharacterIcon& icon : icons) {
        SCOPED_TRACE(icon.where + ": " + icon.icon + " gives " + icon.character);
        const ModelConfig* row = ConfigDataTemplate<ModelConfig>::row(icon.character);
        ASSERT_NE(row, nullptr);
        engine::RefPtr<Model> model(Model::create(nullptr, icon.character, false, false));
        ASSERT_TRUE(model && model->getSkeleton());
        const engine::skeleton::Skin* skin = model->getSkeleton()->getSkeleton()->getSkin();
        std::vector<std::string> outfit;
        for (const std::string& picture : Model::outfitPictures(icon.character, false))
            if (picture.find("/clothes000.png") == std::string::npos)
                outfit.push_back(picture);
        std::sort(outfit.begin(), outfit.end());

        auto thumbnail = made.find(icon.icon);
        if (thumbnail == made.end()) {
            ADD_FAILURE() << "the icon is no picture of a skeleton";
        } else {
            EXPECT_EQ(thumbnail->second.target, row->skeleton);
            EXPECT_EQ(thumbnail->second.skin, skin ? skin->getName() : "");
            EXPECT_EQ(thumbnail->second.worn, outfit);
        }
        if (icon.chosen)
            continue;
        const double apart = lookDistance(lookOf(icon.icon), lookOf(*drawCharacter(model.get())));
        EXPECT_LT(apart, 40) << "the icon does not look like the character the scene shows";
    }
}

// The files an item gives: a picture's bytes, or a character's skeleton, atlas and pages.
std::string givenFiles(const ScrollItemsConfig& row)
{
    if (row.kind == 0)
        return fileBytes(resolve(row.iconPath));
    const ModelConfig* character = ConfigDataTemplate<ModelConfig>::row(row.name);
    const std::string base = row.kind == 2 && character ? character->skeleton : row.iconPath;
    std::string files = fileBytes(resolve(base + ".json")) + fileBytes(resolve(base + ".atlas"));
    std::vector<AtlasRegion> regions;
    loadAtlas(resolve(base + ".atlas"), &regions);
    const std::string folder = base.substr(0, base.rfind('/') + 1);
    std::vector<std::string> pages;
    for (const AtlasRegion& region : regions)
        if (std::find(pages.begin(), pages.end(), region.page) == pages.end())
            pages.push_back(region.page);
    for (const std::string& page : pages)
        files += fileBytes(resolve(folder + page));
    return files + (character ? character->skin : "");
}

TEST(PickerIcons, NoPricedItemGivesTheSameFilesAsAnotherOfItsCategory)
{
    ScrollItemsConfig::InitData();
    ModelConfig::InitData();
    std::map<std::string, std::map<std::string, const ScrollItemsConfig*>> categories; // category -> key -> row
    for (const auto& [key, row] : ConfigDataTemplate<ScrollItemsConfig>::mapdata) {
        std::string category;
        int index = 0;
        if (splitKey(key, category, index))
            categories[category][key] = row;
    }
    size_t priced = 0;
    for (const auto& [category, rows] : categories) {
        std::map<std::string, std::string> given; // key -> files
        for (const auto& [key, row] : rows)
            given[key] = givenFiles(*row);
        for (const auto& [key, row] : rows) {
            if (row->state != 3)
                continue;
            ++priced;
            EXPECT_FALSE(given[key].empty()) << key << " gives no files";
            for (const auto& [other, files] : given)
                EXPECT_TRUE(other == key || files != given[key]) << key << " gives the same files as " << other;
        }
    }
    EXPECT_GT(priced, 50u);
}

} // namespace
