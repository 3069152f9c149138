/*
 * Checks the contents of six config tables and how they react to a language change. A test selects
 * a language, looks rows up by key and compares their fields with known values; tests that walk
 * mapdata call InitData() first, since they bypass the lookup. The tables are static, so the
 * fixture releases all six around each test. Row pointers are good for one build of a table, which
 * is why values needed across a switch are copied.
 */
#include "game/config/AnimeTemplate.h"
#include "game/config/BuildSettings.h"
#include "game/config/CommonTemplate.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/DressConfig.h"
#include "game/config/ModelConfig.h"
#include "game/config/ScrollCategoryConfig.h"
#include "game/config/TextConfig.h"
#include "tests/game/config/ConfigFixture.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

class TablesTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        releaseAll();
    }
    void TearDown() override {
        releaseAll();
        ConfigFixture::TearDown();
    }
    // The tables outlive a single test, so rows left here would be seen by the next one. A table
    // newly used in these tests belongs in this list as well.
    static void releaseAll() {
        ConfigDataTemplate<AnimeTemplate>::Release();
        ConfigDataTemplate<ModelConfig>::Release();
        ConfigDataTemplate<DressConfig>::Release();
        ConfigDataTemplate<ScrollCategoryConfig>::Release();
        ConfigDataTemplate<TextConfig>::Release();
        ConfigDataTemplate<CommonTemplate>::Release();
    }
    // Builds the table for the current language before counting, as the map has no rows until
    // then.
    template <typename T>
    static size_t sizeOf() {
        T::InitData();
        return ConfigDataTemplate<T>::mapdata.size();
    }
};

TEST_F(TablesTest, KeyCounts) {
    // The second pass rebuilds tables that are already filled, so equal counts also show that rows
    // are replaced and do not pile up.
    for (int language : {0, 1}) {
        useLanguage(language);
        EXPECT_EQ(sizeOf<AnimeTemplate>(), 12u);
        EXPECT_EQ(sizeOf<ModelConfig>(), 25u);
        EXPECT_EQ(sizeOf<DressConfig>(), 14u);
        EXPECT_EQ(sizeOf<ScrollCategoryConfig>(), 36u);
        EXPECT_EQ(sizeOf<TextConfig>(), 14u);
        EXPECT_EQ(sizeOf<CommonTemplate>(), 5u);
    }
}

TEST_F(TablesTest, TalksFollowTheLanguageAndKeepTheirSpeakers) {
    using Talks = ConfigDataTemplate<AnimeTemplate>;
    useLanguage(0);
    const AnimeTemplate* talk = Talks::row("p005_2");
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->text1, "You're really good at guitar. Can you teach me?");
    EXPECT_FLOAT_EQ(talk->duration1, 3.0f);
    // A copy by value: the switch below rebuilds the table, after which the old pointer must not
    // be read. That is also why the row is looked up again.
    const AnimeTemplate english = *talk;

    useLanguage(1);
    talk = Talks::row("p005_2");
    EXPECT_EQ(talk->text1, "Tovi你的吉他弹得也太好了吧，会弹吉他的男生最帅了！你能教教我吗？");
    // Durations belong to the language like the texts do: this line takes 3 s in English and 8 s
    // in Chinese.
    EXPECT_FLOAT_EQ(talk->duration1, 8.0f);
    EXPECT_EQ(talk->text2, "呵呵…（害羞，憨笑）没问题啊，我们先去给你做一把专属于你自己的吉他吧。");
    // Goes through pointers to members, so one loop covers the speaker, voice, animation and icon
    // fields of both sides, which have to be equal in both languages.
    for (auto field : {&AnimeTemplate::speaker1, &AnimeTemplate::voice1, &AnimeTemplate::animation1,
                        &AnimeTemplate::icon1, &AnimeTemplate::speaker2, &AnimeTemplate::voice2,
                        &AnimeTemplate::animation2, &AnimeTemplate::icon2})
        EXPECT_EQ(talk->*field, english.*field);
    EXPECT_EQ(talk->speaker2, "tovi");
    EXPECT_EQ(talk->voice2, "P005:004");
    EXPECT_EQ(talk->animation2, "aniGuitaridle");
    EXPECT_EQ(talk->icon2, "game/01_common/animeicon/p005_004.png");

    const AnimeTemplate* first = Talks::row("p001_1");
    EXPECT_EQ(first->voice1, "P001:001");
    EXPECT_EQ(first->speaker1, "dorra");
    EXPECT_EQ(first->text1, "Tovi，你们国家漂亮的衣服实在是太多了，我都要选不过来了~");
    const AnimeTemplate* last = Talks::row("p006_2");
    EXPECT_EQ(last->voice2, "P006:004");
    EXPECT_FLOAT_EQ(last->duration2, 3.0f);
    useLanguage(2);
    // The same line is 3 s long in Chinese and 1.5 s in French.
    EXPECT_FLOAT_EQ(Talks::row("p006_2")->duration2, 1.5f);
    EXPECT_EQ(Talks::row("p006_2")->text2, "Yeah, it's my honor.");
    EXPECT_EQ(Talks::row("p007_1"), nullptr);
}

TEST_F(TablesTest, Characters) {
    using Characters = ConfigDataTemplate<ModelConfig>;
    const ModelConfig* dorra = Characters::row("dorra");
    ASSERT_NE(dorra, nullptr);
    EXPECT_FALSE(dorra->isAnimal);
    EXPECT_EQ(dorra->skin, "");
    EXPECT_EQ(dorra->skeleton, "game/skeleton/p001/dorra");
    // Points, rectangles and scales are kept as raw text. Their spacing differs between fields, as
    // in "{82, 638}" and "{0,400}", so whoever parses them has to accept both.
    EXPECT_EQ(dorra->bubblePosition, "{82, 638}");
    EXPECT_EQ(dorra->lowPoint, "{0,400}");
    EXPECT_EQ(dorra->rect, "0,0,180,730");
    EXPECT_EQ(dorra->bubbleScale, "{-1.0, 1.0}");
    EXPECT_EQ(dorra->idleAnimation, "aniIdle");
    EXPECT_FLOAT_EQ(dorra->bubbleShowTime, 101.0f);
    EXPECT_FLOAT_EQ(dorra->bubblePauseTime, 8.0f);
    EXPECT_EQ(Characters::row("bella")->skin, "01");
    EXPECT_EQ(Characters::row("fguest_b")->clickAnimations, Characters::row("fguest_b")->autoAnimations);
    EXPECT_EQ(Characters::row("mguest_a")->clickAnimations,
              "aniSalute#aniShock#aniSmile#aniNod#aniFunnyface004#aniFunnyface005#aniSad#aniClick");
    EXPECT_EQ(Characters::row("tovi")->clickAnimations, "aniGuitarclick001#aniGuitarclick002");
    // Animation names are separated by '#'. This list ends with one, so splitting it can produce
    // an empty last name.
    EXPECT_EQ(Characters::row("yellow")->clickAnimations, "aniIdle#aniClick#aniHungry#aniSad#aniWalk#");
    EXPECT_EQ(Characters::row("white")->skeleton, "game/skeleton/p006/pet005/pet005");

    const ModelConfig* monster = Characters::row("monster007");
    ASSERT_NE(monster, nullptr);
    EXPECT_TRUE(monster->isAnimal);
    // The leading slash is part of the stored value. The resource list check removes it before
    // comparing paths.
    EXPECT_EQ(monster->icon, "/game/03_minigame/p006/icon/monster/012.png");
    EXPECT_EQ(monster->skeleton, "game/skeleton/monster/monster007/monster007");
    EXPECT_EQ(monster->rect, "-190,-6,330,390");
    EXPECT_EQ(monster->clickAnimations, "aniIdle");
    EXPECT_EQ(Characters::row("monster002")->rect, "-170,-6,340,390");
    EXPECT_EQ(Characters::row("monster010")->icon, "/game/03_minigame/p006/icon/monster/015.png");

    // The empty key is a real row with empty fields, not a failed lookup, and it is one of the 25
    // rows counted in KeyCounts.
    const ModelConfig* blank = Characters::row("");
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->skeleton.empty() && blank->idleAnimation.empty() && blank->rect.empty());
    EXPECT_FALSE(blank->isAnimal);
    EXPECT_FLOAT_EQ(blank->bubbleShowTime, 0.0f);

    // After the switch the row behind the old pointer may be gone, so the comparison uses this
    // copy and a fresh lookup.
    const ModelConfig copy = *dorra; // readers hold copies across rebuilds
    useLanguage(1);
    EXPECT_EQ(copy.skeleton, Characters::row("dorra")->skeleton);
}

TEST_F(TablesTest, DressSlots) {
    using Slots = ConfigDataTemplate<DressConfig>;
    DressConfig::InitData();
    int skinSwitches = 0;
    for (const auto& [key, row] : Slots::mapdata) {
        // Counts prefixes longer than two characters. The single hit is dorra_hair with "dorra";
        // the remaining rows have shorter ones.
        skinSwitches += row->skinPrefix.size() > 2;
        EXPECT_TRUE(row->takeOffCategories.empty()) << key;
    }
    EXPECT_EQ(skinSwitches, 1);
    EXPECT_EQ(Slots::row("dorra_hair")->skinPrefix, "dorra");
    EXPECT_EQ(Slots::row("fguest_mask")->slots, "mask#maskq");
    EXPECT_EQ(Slots::row("dorra_mask")->slots, "mask#maskx");
    EXPECT_EQ(Slots::row("mguest_mask")->slots, "mask#maskx");
    EXPECT_EQ(Slots::row("mguest_hat")->slots, "hat#hath");
    EXPECT_EQ(Slots::row("fguest_shoes")->dropPoint, "{0, 20}");
    // The first twelve characters cover two slot names with their separators, which fixes the
    // order of the list without repeating all of it.
    EXPECT_EQ(Slots::row("mguest_dress")->slots.substr(0, 12), "armhl#armhr#");
    EXPECT_EQ(std::count(Slots::row("mguest_dress")->slots.begin(), Slots::row("mguest_dress")->slots.end(), '#'), 25);
    // An unknown key gives null, whereas the empty key below finds a row without slots. Callers
    // have to tell the two apart.
    EXPECT_EQ(Slots::row("dorra_bag"), nullptr);
    ASSERT_NE(Slots::row(""), nullptr);
    EXPECT_TRUE(Slots::row("")->slots.empty());
}

TEST_F(TablesTest, CategoriesAndTheirItemLists) {
    using Categories = ConfigDataTemplate<ScrollCategoryConfig>;
    ScrollCategoryConfig::InitData();
    int labelled = 0;
    for (const auto& [key, row] : Categories::mapdata) {
        labelled += !row->label.empty();
        EXPECT_FALSE(row->removeOnDragOut) << key;
        EXPECT_FLOAT_EQ(row->floatParam, 30.0f) << key;
    }
    // Of the 36 categories, 14 have no label.
    EXPECT_EQ(labelled, 36 - 14);

    // The probe is an item index between first and last, both included. Icons pad it to three
    // digits while item keys do not: index 4 of dorra_hat gives "004.png" and "dorra_hat_4". In
    // p003_paster index 0 is the cancel picture, so its numbered pictures do not begin there.
    struct Case {
        const char* key;
        int first, last;
        int probe;
        const char* icon;
        const char* itemKey;
    } cases[] = {
        {"p003_paster", 0, 16, 0, "game/01_common/ui/cancel.png", "p003_paster_0"},
        {"p003_paster", 0, 16, 16, "game/03_minigame/p003/icon/paster/016.png", "p003_paster_16"},
        {"dorra_hat", 1, 11, 4, "game/03_minigame/p001/icon/hat/004.png", "dorra_hat_4"},
        {"fguest_cancel", 1, 1, 1, "001.png", "fguest_cancel_1"},
        {"p004_deco", 0, 22, 22, "game/03_minigame/p004/icon/deco/022.png", "p004_deco_22"},
        {"p004_blinglcolor", 1, 14, 3, "game/03_minigame/p004/icon/blingcolor/003.png", "p004_blinglcolor_3"},
    };
    for (const Case& c : cases) {
        const ScrollCategoryConfig* row = Categories::row(c.key);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->firstIndex(), c.first) << c.key;
        EXPECT_EQ(row->lastIndex(), c.last) << c.key;
        EXPECT_EQ(row->itemIcon(c.probe), c.icon) << c.key;
        EXPECT_EQ(row->itemKey(c.probe), c.itemKey) << c.key;
    }
    EXPECT_TRUE(Categories::row("dorra_hat")->clickCancelAble);
    EXPECT_FALSE(Categories::row("dorra_dress")->clickCancelAble);
    EXPECT_TRUE(Categories::row("p006_npc")->multiSelect);
    EXPECT_TRUE(Categories::row("p004_bracelet")->multiSelect);
    EXPECT_EQ(Categories::row("p004_blinglcolor")->tabIcon, "game/03_minigame/p004/icon/blingcolor.png");
    EXPECT_EQ(Categories::row("fguest_cancel")->label, "女客人贝拉恢复着装");
    // The key is spelled p004_blinglcolor although its icon folder is blingcolor. Code has to use
    // the key as it stands, since the other spelling finds nothing.
    EXPECT_EQ(Categories::row("p004_blingcolor"), nullptr);
}

TEST_F(TablesTest, TextsFollowTheLanguage) {
    using Texts = ConfigDataTemplate<TextConfig>;
    // Made a std::string so that the literals in the table can be appended with +.
    const std::string email = BuildSettings::CONTEST_EMAIL;
    // Neighbouring cases use different languages, so each step is a real switch. Language 6 gets
    // the English text. The e-mail texts pack their parts into one string separated by '|', with
    // the address first.
    struct Case {
        int language;
        const char* key;
        std::string text;
    } cases[] = {
        {1, "p001_game", "Dorra的房间"},
        {0, "p001_game", "Dorra's Room"},
        {6, "p001_game", "Dorra's Room"},
        {0, "p012_game", "Pumpkin Ravioli"},
        {1, "p012_game", "制作南瓜饺子"},
        {0, "contest_alter",
         "Hey~ come and take a photo for the royal friends.  Then share it with people all over the world."},
        {1, "contest_email", email + "|Dorra公主每周之星|我要参与Dorra公主每周之星评选赛！!|"},
        {0, "contest_email", email + "|Submit for Princess Dorra Show|Tell us your story about Princess Dorra.|"},
    };
    for (const Case& c : cases) {
        useLanguage(c.language);
        ASSERT_NE(Texts::row(c.key), nullptr) << c.key;
        EXPECT_EQ(Texts::row(c.key)->text, c.text) << c.key << " " << c.language;
    }
}

TEST_F(TablesTest, CommonTextsAskThePlatformAtEachBuild) {
    using Common = ConfigDataTemplate<CommonTemplate>;
    // The query below captures this variable by reference, so assigning to it later changes what
    // the platform answers without installing a new query.
    std::string store = "GOOGLE_PLAY";
    int storeQueries = 0;
    ConfigPlatformQueries::setFullPackageNameQuery([](const std::string& base) { return base + ".gp"; });
    ConfigPlatformQueries::setPlatformStoreNameQuery([&] {
        ++storeQueries;
        return store;
    });
    const std::string base = BuildSettings::BASE_PACKAGE_NAME;
    // Returns a copy of the text, which therefore survives a rebuild. The row is not checked for
    // null, so the key has to exist.
    auto value = [](const char* key) { return Common::row(key)->value; };

    useLanguage(0);
    const std::string id = value("Google:THIS_APP_ID");
    ASSERT_EQ(id.size(), 12u);
    // Eight digits followed by four lower-case letters.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(i < 8 ? std::isdigit(id[i]) : std::islower(id[i])) << id;
    EXPECT_EQ(value("Google:THIS_APP_STORE_URL"), BuildSettings::STORE_LINK_PREFIX + base + ".gp");
    // The long address uses the plain base name, whereas the short one above uses the full package
    // name with ".gp" from the query.
    EXPECT_EQ(value("Google:THIS_APP_STORE_URL_LONG"), BuildSettings::STORE_WEB_LINK_PREFIX + base);
    EXPECT_EQ(value("Google:EMAIL_FEEDBACK"), std::string(BuildSettings::FEEDBACK_EMAIL) + "|Feedback about Velquin! (Android) V");
    EXPECT_EQ(value("Google:EMAIL_SHARE"),
              "|Velquin!|Look at the best app for you! \n\nIt's the funnest game for kids.\n\nHere is a link to Velquin: %s|");
    // Several values have been read by now, but the store was asked once, while the table was
    // being built.
    EXPECT_EQ(storeQueries, 1);
    // Unlike row(), this lookup answers an unknown key with an empty string, so its result can be
    // used without a null check.
    EXPECT_EQ(CommonTemplate::commonText("Google:THIS_APP_ID"), id);
    EXPECT_EQ(CommonTemplate::commonText("THIS_APP_ID"), "") << "the key is the full one";

    // The store name is read at the next rebuild, not before.
    store = "Huawei_Hiapp";
    EXPECT_EQ(value("Google:THIS_APP_STORE_URL_LONG"), BuildSettings::STORE_WEB_LINK_PREFIX + base);
    // Switching the language causes the rebuild that picks up the new store name and with it the
    // placeholder link.
    useLanguage(6);
    EXPECT_EQ(value("Google:THIS_APP_STORE_URL_LONG"), BuildSettings::PLACEHOLDER_STORE_LINK);

    useLanguage(1);
    EXPECT_EQ(value("Google:THIS_APP_STORE_URL_LONG"), "请打开“软件商店”搜索“Velquin”");
    EXPECT_EQ(value("Google:THIS_APP_STORE_URL"), BuildSettings::STORE_LINK_PREFIX + base + ".gp");
    EXPECT_EQ(value("Google:EMAIL_FEEDBACK"), std::string(BuildSettings::FEEDBACK_EMAIL) + "|关于 Velquin（安卓版） 的一些反馈 V");
    EXPECT_EQ(value("Google:EMAIL_SHARE"),
              "|Velquin！|给你推荐一款超赞的应用——Velquin\n\n它可是目前最好玩的儿童游戏哟！\n\n这是 Velquin 的链接地址：%s|");
    EXPECT_EQ(value("Google:THIS_APP_ID"), id);
    // Three builds but two queries: languages 0 and 6 asked for the store, while the Chinese build
    // uses a fixed text for the long address and does not ask.
    EXPECT_EQ(storeQueries, 2);
}

} // namespace
