// The dressable character's outfit: picture paths, the dress rules, default outfits and the outfit file.

#include "engine/image/Image.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/data/Skin.h"
#include "engine/skeleton/attachments/Attachment.h"
#include "engine/storage/PropertyList.h"
#include "tests/game/widgets/ModelFixture.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace widgets_test {
namespace {

using Outfit = std::map<std::string, int>;

// Turns the stored values into plain integers, so outfits compare with ==. A value held as the
// text "6" equals the number 6 this way, whichever form the file used.
Outfit outfitOf(const Model* model) {
    Outfit out;
    for (const auto& [key, value] : model->m_outfit) out[key] = value.asInt();
    return out;
}

// Reads the raw bytes, so a comparison also notices changes that leave the parsed outfit the same.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Outfit outfitInFile(const std::string& path) {
    engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromFile(path);
    Outfit out;
    for (const auto& [key, value] : map) out[key] = value.asInt();
    return out;
}

class ModelDressTest : public ModelFixture {};

TEST_F(ModelDressTest, SlotPicturesAndAttachmentsFollowTheCharactersFolders) {
    // Paths join the character's clothes folder, the category's folder if it has several slots,
    // the slot's folder and the file. Hat item 4 on "hath" gives
    // clothes/hat/hath/cloth004_hath.png; without the category folder, "hat" in the path is the
    // slot. The attachment name does not depend on the index.
    const struct {
        const char* name;
        const char* category;
        const char* slot;
        int index;
        bool several;
        const char* file;
        const char* attachment;
    } cases[] = {
        // An item that exists, in the category's folder when it has several slots.
        {"dorra", "dorra_hat", "hath", 4, true, "game/03_minigame/p001/clothes/hat/hath/cloth004_hath.png",
         "dorra/hath/clothes000"},
        // An item that does not exist: the blank picture.
        {"dorra", "dorra_hat", "hath", 999, true, "game/03_minigame/p001/clothes/hat/hath/clothes000.png",
         "dorra/hath/clothes000"},
        // One slot: no category folder (none is drawn there, so the blank of that place).
        {"dorra", "dorra_hat", "hat", 4, false, "game/03_minigame/p001/clothes/hat/clothes000.png",
         "dorra/hat/clothes000"},
        {"fguest_b", "fguest_dress", "body", 3, true, "game/03_minigame/p002/clothes/dress/body/cloth003_body.png",
         "guest/body/clothes000"},
        {"nina", "fguest_shoes", "shoesl", 0, true, "game/03_minigame/p002/clothes/shoes/shoesl/clothes000.png",
         "guest/shoesl/clothes000"},
        {"mguest_a", "mguest_hat", "hath", 2, true, "game/03_minigame/p002/m_clothes/hat/hath/cloth002_hath.png",
         "hath/clothes000"},
        {"mguest_b", "mguest_dress", "yao", 1, true, "game/03_minigame/p002/m_clothes/dress/yao/cloth001_yao.png",
         "yao/clothes000"},
    };
    for (const auto& c : cases) {
        // No parent is given, since the two name builders work without the character being in a
        // scene.
        Model* model = Model::create(nullptr, c.name, false, true);
        ASSERT_NE(model, nullptr) << c.name;
        EXPECT_EQ(model->getSlotFile(c.category, c.slot, c.index, c.several), c.file) << c.name << " " << c.slot;
        EXPECT_EQ(model->getSlotAttchmentName(c.category, c.slot), c.attachment) << c.name << " " << c.slot;
    }
}

TEST_F(ModelDressTest, ADressIsNeverTakenOffButIndexZeroPutsBlanksOnTheOtherCategories) {
    Model* dorra = addModel("dorra");
    // Taken before the hat goes on, so the outfit expected in the file further down is this one
    // plus a hat entry of 0.
    const Outfit before = outfitOf(dorra);
    const std::string file = dorra->getDressFilePath();

    dorra->changeDressUp("dorra_hat", 2, false);
    // Cleared so that the next check can tell a refused change, which leaves it empty, from an
    // accepted one that writes its category here.
    dorra->m_lastDressCategory.clear();
    dorra->changeDressUp("dorra_dress", 0, true);
    EXPECT_TRUE(dorra->m_lastDressCategory.empty());
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is saved";
    EXPECT_EQ(dorra->getCategorySelectedIndex("dorra_dress"), 1);

    // Taking off the hat is a full change: it is recorded as the last category, puts blanks on its
    // three slots and is saved as an entry of 0, not as a missing key.
    dorra->changeDressUp("dorra_hat", 0, true);
    EXPECT_EQ(dorra->m_lastDressCategory, "dorra_hat");
    for (const char* slot : {"hat", "hath", "hatq"})
        EXPECT_EQ(dorra->m_slotFiles[slot],
                  std::string("game/03_minigame/p001/clothes/hat/") + slot + "/clothes000.png");
    Outfit expected = before;
    expected["dorra_hat"] = 0;
    EXPECT_EQ(outfitInFile(file), expected);
    // Reading an emptied category drops its entry; an absent one adds none.
    EXPECT_EQ(dorra->getCategorySelectedIndex("dorra_hat"), 0);
    EXPECT_EQ(dorra->m_outfit.count("dorra_hat"), 0u);
    EXPECT_EQ(dorra->getCategorySelectedIndex("dorra_mask"), 0);
    EXPECT_EQ(dorra->m_outfit.count("dorra_mask"), 0u);
}

TEST_F(ModelDressTest, EachCharacterStartsInItsDefaultOutfit) {
    // Guests carry hat and mask as explicit zeros, while dorra has just hair and dress. The
    // animals have an empty outfit, which means there is nothing to save for them.
    const std::map<std::string, Outfit> defaults = {
        {"dorra", {{"dorra_hair", 1}, {"dorra_dress", 1}}},
        {"nina", {{"fguest_hat", 0}, {"fguest_dress", 1}, {"fguest_shoes", 1}, {"fguest_mask", 0}}},
        {"fguest_a", {{"fguest_hat", 0}, {"fguest_dress", 4}, {"fguest_shoes", 8}, {"fguest_mask", 0}}},
        {"fguest_b", {{"fguest_hat", 0}, {"fguest_dress", 3}, {"fguest_shoes", 9}, {"fguest_mask", 0}}},
        {"fguest_c", {{"fguest_hat", 0}, {"fguest_dress", 2}, {"fguest_shoes", 2}, {"fguest_mask", 0}}},
        {"bella", {{"fguest_hat", 0}, {"fguest_dress", 5}, {"fguest_shoes", 5}, {"fguest_mask", 0}}},
        {"mguest_a", {{"mguest_hat", 0}, {"mguest_dress", 1}, {"mguest_shoes", 1}, {"mguest_mask", 0}}},
        {"mguest_b", {{"mguest_hat", 0}, {"mguest_dress", 2}, {"mguest_shoes", 2}, {"mguest_mask", 0}}},
        {"pig", {}},
        {"tovi", {}},
    };
    for (const auto& [name, outfit] : defaults) {
        Model* model = addModel(name);
        ASSERT_NE(model, nullptr) << name;
        EXPECT_EQ(outfitOf(model), outfit) << name;
        EXPECT_FALSE(std::filesystem::exists(model->getDressFilePath())) << name << ": the default is not saved";
        // Asked to save, the guests do; the princess's default calls never save.
        model->showWithDefaultConfig(true);
        // One comparison covers both directions: a file must exist for guests with an outfit and
        // must not for dorra, pig and tovi.
        EXPECT_EQ(std::filesystem::exists(model->getDressFilePath()), name != "dorra" && !outfit.empty()) << name;
    }
}

TEST_F(ModelDressTest, AnOutfitComesBackFromItsFileAndGuestsTakeOffHatAndMaskFirst) {
    Model* dorra = addModel("dorra");
    dorra->changeDressUp("dorra_hair", 3, false);
    dorra->changeDressUp("dorra_dress", 5, false);
    dorra->changeDressUp("dorra_hat", 2, false);
    // Only this last change saves, yet the file must hold the three earlier ones too, because a
    // save writes the whole outfit.
    dorra->changeDressUp("dorra_shoes", 4, true);
    const Outfit worn = outfitOf(dorra);
    // A copy, so the comparison below uses the pictures as they were at this point.
    const auto slots = dorra->m_slotFiles;

    Model* again = addModel("dorra");
    EXPECT_EQ(outfitOf(again), worn);
    EXPECT_EQ(again->m_slotFiles, slots);
    // The restored hair has to reach the skeleton as well: item 3 selects the skin dorra03.
    EXPECT_EQ(again->m_skeleton->getSkeleton()->getSkin()->getName(), "dorra03");
    // Without the load-saved flag the default outfit, the file untouched.
    Model* fresh = addModel("dorra", 400, false);
    EXPECT_EQ(outfitOf(fresh), (Outfit{{"dorra_hair", 1}, {"dorra_dress", 1}}));
    EXPECT_EQ(outfitInFile(dorra->getDressFilePath()), worn);

    // One value is a number and the other a text, and both must load. The file has no mask, yet
    // the outfit read back holds a mask of 0, left by the undressing that precedes the saved
    // items.
    engine::ValueMap guest{{"fguest_hat", engine::Value(7)}, {"fguest_dress", engine::Value("6")}};
    ASSERT_TRUE(engine::FileUtils::writeValueMapToFile(guest, files()->getWritablePath() + "dress_fguest_b.plist"));
    Model* b = addModel("fguest_b");
    EXPECT_EQ(outfitOf(b), (Outfit{{"fguest_hat", 7}, {"fguest_mask", 0}, {"fguest_dress", 6}}));
    EXPECT_EQ(b->m_slotFiles["hath"], "game/03_minigame/p002/clothes/hat/hath/cloth007_hath.png");
}

TEST_F(ModelDressTest, ADamagedOrEmptyOutfitFileGivesTheDefaultOutfitWithOneLogLine) {
    const std::string path = files()->getWritablePath() + "dress_dorra.plist";
    // A file cut off in the middle, an empty one, a valid but empty dictionary and one with just
    // an unknown key all have to end in the same default outfit.
    const std::string damaged[] = {
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>dorra_hair</key><integer>3",
        "",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>",
        // Keys outside the dress table never reach a picture path.
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>../../../etc/passwd</key><integer>1</integer>"
        "</dict></plist>",
    };
    for (const std::string& text : damaged) {
        { std::ofstream(path, std::ios::binary) << text; }
        // Created anew in each round, so lines from an earlier text are not counted, and before
        // the character, which reads the file while it is being created. The file is already
        // closed by then.
        testing_support::LogCapture log;
        Model* dorra = addModel("dorra");
        EXPECT_EQ(outfitOf(dorra), (Outfit{{"dorra_hair", 1}, {"dorra_dress", 1}})) << text;
        int lines = 0;
        for (const std::string& line : log.lines()) lines += line.find("dress_dorra.plist") != std::string::npos;
        EXPECT_EQ(lines, 1) << text;
    }
    // An unknown key beside known ones is skipped: no slot gets a picture from it.
    engine::ValueMap mixed{{"dorra_hat", engine::Value(2)}, {"../hat", engine::Value(3)}};
    ASSERT_TRUE(engine::FileUtils::writeValueMapToFile(mixed, path));
    Model* dorra = addModel("dorra");
    EXPECT_EQ(outfitOf(dorra), (Outfit{{"dorra_hat", 2}}));
    for (const auto& [slot, file] : dorra->m_slotFiles) EXPECT_EQ(file.find(".."), std::string::npos) << slot;
}

TEST_F(ModelDressTest, AnIndexOutsideItsCategoryIsTheDefaultItemWithOneWarningEach) {
    struct Case {
        const char* category;
        const char* saved; // a property list value
        int worn;
    };
    // The first four values lie outside their category: the largest int, a real far beyond the int
    // range, a negative number and an index too high. Dress and hair fall back to item 1, hat and
    // shoes to 0. The mask's 3 is valid and must pass unchanged.
    const Case cases[] = {
        {"dorra_dress", "<integer>2147483647</integer>", 1},
        {"dorra_hair", "<real>1e30</real>", 1},
        {"dorra_hat", "<integer>-5</integer>", 0},
        {"dorra_shoes", "<integer>12</integer>", 0},
        {"dorra_mask", "<integer>3</integer>", 3},
    };
    std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    for (const Case& c : cases) text += std::string("<key>") + c.category + "</key>" + c.saved;
    text += "</dict></plist>";
    { std::ofstream(files()->getWritablePath() + "dress_dorra.plist", std::ios::binary) << text; }
    testing_support::LogCapture log;
    // One file holds the five values, so a bad entry must not spoil the others or cause the whole
    // outfit to be dropped.
    Model* dorra = addModel("dorra");
    ASSERT_NE(dorra, nullptr);
    const Outfit worn = outfitOf(dorra);
    for (const Case& c : cases) {
        EXPECT_EQ(worn.at(c.category), c.worn) << c.category;
        int lines = 0;
        for (const std::string& line : log.lines()) lines += line.find(c.category) != std::string::npos;
        // The value 3 marks the one valid row, for which no warning may appear; each other
        // category must be named in exactly one line.
        EXPECT_EQ(lines, c.worn == 3 ? 0 : 1) << c.category;
    }
    // The corrected indices must also be the ones worn, not just the ones recorded: hair 1 gives
    // the skin dorra01, and the body slot shows the picture of dress 1.
    EXPECT_EQ(dorra->m_skeleton->getSkeleton()->getSkin()->getName(), "dorra01");
    EXPECT_EQ(dorra->m_slotFiles["body"], dorra->getSlotFile("dorra_dress", "body", 1, true));
}

TEST_F(ModelDressTest, SavingReplacesTheOutfitFileAsAWhole) {
    Model* dorra = addModel("dorra");
    // The first save creates the file, which must exist before a link to it can be made.
    dorra->changeDressUp("dorra_hat", 1, true);
    const std::string path = dorra->getDressFilePath();
    const std::string link = path + ".old";
    // A second name for the file as it is now: an in-place write would change what it shows.
    std::filesystem::create_hard_link(path, link);
    const std::string before = readText(link);
    dorra->changeDressUp("dorra_hat", 3, true);
    // The link still shows the first outfit while the path shows the new one, so the save put a
    // new file under the name and a reader cannot meet a half-written mix of both.
    EXPECT_EQ(readText(link), before);
    EXPECT_EQ(outfitInFile(path)["dorra_hat"], 3);
}

// A hair change sets every slot back to its setup attachment: the other categories are worn again on
// every slot, also where a picture of its own had replaced the attachment.
TEST_F(ModelDressTest, AHairChangeWearsTheOtherCategoriesOnEverySlotAgain) {
    // A hat picture that does not fit its region goes on as an attachment of its own.
    engine::FileUtils::createDirectory(m_overrides + "game/03_minigame/p001/clothes/hat/hat");
    // A plain 30 by 20 picture stands in for hat item 3, whose file name the hat change below
    // builds from the index.
    engine::Image* odd = testing_support::ImageCompare::solid(30, 20, engine::Color4B(255, 0, 0, 255));
    ASSERT_TRUE(odd->saveToFile(m_overrides + "game/03_minigame/p001/clothes/hat/hat/cloth003_hat.png", false));
    // Earlier lookups may have been cached, and the new picture would then not be found.
    files()->purgeCachedEntries();

    Model* dorra = addModel("dorra");
    dorra->changeDressUp("dorra_hat", 3, false);
    engine::skeleton::Slot* hat = dorra->m_skeleton->findSlot("hat");
    ASSERT_NE(hat, nullptr);
    ASSERT_NE(hat->getAttachment(), nullptr);
    EXPECT_NE(hat->getAttachment()->getName(), "dorra/hat/clothes000") << "the picture took the slot";

    // The new skin resets the slots, so without wearing the hat again the slot would be back at
    // its setup attachment, whose name the next check rules out.
    dorra->changeDressUp("dorra_hair", 4, false);
    ASSERT_NE(hat->getAttachment(), nullptr);
    EXPECT_NE(hat->getAttachment()->getName(), "dorra/hat/clothes000") << "the hat is worn again";
    EXPECT_EQ(dorra->m_skeleton->getSkeleton()->getSkin()->getName(), "dorra04");
    EXPECT_EQ(outfitOf(dorra), (Outfit{{"dorra_hair", 4}, {"dorra_dress", 1}, {"dorra_hat", 3}}));

    // The same hair again leaves the skeleton alone but still records it.
    engine::skeleton::Skin* skin = dorra->m_skeleton->getSkeleton()->getSkin();
    dorra->changeDressUp("dorra_hair", 4, true);
    // Comparing the pointers shows that the skin was not set a second time, so the slots were not
    // reset either. The save that was asked for still has to happen.
    EXPECT_EQ(dorra->m_skeleton->getSkeleton()->getSkin(), skin);
    EXPECT_EQ(outfitInFile(dorra->getDressFilePath())["dorra_hair"], 4);
}

TEST_F(ModelDressTest, APlaceholderGivesParentPlaceAndLookAndAnOddRectangleTheDefaultSize) {
    // The holder is moved away from the origin, so a character placed by scene coordinates would
    // end at (400, 90) and not at the placeholder's own (300, 40).
    engine::Node* holder = engine::Node::create();
    holder->setPosition(100, 50);
    m_scene->addChild(holder);
    engine::Node* placeholder = engine::Node::create();
    placeholder->setPosition(300, 40);
    placeholder->setScaleX(0.5f);
    placeholder->setScaleY(0.75f);
    placeholder->setRotation(10);
    holder->addChild(placeholder, 4);
    Model* dorra = Model::create(placeholder, "dorra", true, false);
    ASSERT_NE(dorra, nullptr);
    EXPECT_EQ(dorra->getParent(), holder);
    // One below the placeholder's order of 4, so the character is drawn beneath it.
    EXPECT_EQ(dorra->getLocalZOrder(), 3);
    EXPECT_EQ(dorra->getPosition(), engine::Vec2(300, 40));
    EXPECT_EQ(dorra->getScaleX(), 0.5f);
    EXPECT_EQ(dorra->getScaleY(), 0.75f);
    EXPECT_EQ(dorra->getRotation(), 10.0f);
    EXPECT_EQ(dorra->getContentSize(), engine::Size(180, 730));
    EXPECT_EQ(dorra->getAnchorPoint(), engine::Vec2(0.5f, 0));
    // The skeleton stands at the middle of the bottom edge, at half of the 180 width, which
    // matches the anchor point checked above.
    EXPECT_EQ(dorra->m_skeleton->getPosition(), engine::Vec2(90, 0));

    // Without a placeholder there is no parent to take over, so the caller has to add the
    // character to a node.
    Model* loose = Model::create(nullptr, "dorra", true, false);
    EXPECT_EQ(loose->getParent(), nullptr);
    // A name without a row has no box of four numbers.
    Model* unknown = Model::create(nullptr, "nobody", true, false);
    // An unknown name still gives a usable object with a default box, so a null check alone does
    // not reveal a wrong name.
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->getContentSize(), engine::Size(300, 600));
}

} // namespace
} // namespace widgets_test
