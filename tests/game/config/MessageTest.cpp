/*
 * Checks the message texts in two ways: by parsing the XML files directly, and by looking rows up
 * through the shared table while the language changes. The fixture points the file system at the
 * content sources and empties the table, then puts both back afterwards. The key list is the
 * common yardstick for the files and for the loaded table, so a new message has to be added there
 * too.
 */
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/MessageTemplate.h"
#include "game/config/XmlTable.h"
#include "engine/storage/FileUtils.h"
#include "tests/game/config/ConfigFixture.h"

#include <gtest/gtest.h>

namespace {

// Every message key the scenes and dialogs name.
const char* const kMessageKeys[] = {
    "showtips:word001",       "showtips:title",         "showtips:title002",         "showtips:go",
    "infoDialog:contacttext", "infoDialog:liketext",    "infoDialog:ratetext",       "p004_nail_applytoall:text",
    "p004_nail_reset:text",   "usestar:title003",       "getitem:text",              "nostar:text",
    "dailytips:title003",     "crowd:text",             "getitem_guitar:text",       "p006_takepic:text_load",
    "p006_takepic:text_take", "savealbum:savealbumtxt", "common:perfect",            "common:great",
    "common:good",
};

using Messages = ConfigDataTemplateXml<MessageTemplate>;

// Reads the message files straight from the content sources.
class MessageTest : public ConfigFixture {
protected:
    // The old root and paths are saved before they are replaced. Cached file entries are purged
    // because they may stem from the old root, and the table is released with its language name
    // cleared so that the next lookup loads again.
    void SetUp() override {
        ConfigFixture::SetUp();
        m_files = engine::FileUtils::getInstance();
        m_savedRoot = m_files->getResourceRoot();
        m_savedPaths = m_files->getSearchPaths();
        m_files->setResourceRoot(TEST_SOURCE_DIR "/../content/");
        m_files->setSearchPaths({""});
        m_files->purgeCachedEntries();
        Messages::Release();
        Messages::lastLoadLanguage.clear();
    }
    // Drops the rows and restores the file system before the base class shuts the engine down.
    void TearDown() override {
        Messages::Release();
        m_files->setSearchPaths(m_savedPaths);
        m_files->setResourceRoot(m_savedRoot);
        m_files->purgeCachedEntries();
        ConfigFixture::TearDown();
    }
    // The marker keeps a missing row apart from a row whose text is empty when a comparison fails.
    static std::string text(const std::string& key) {
        const MessageTemplate* row = Messages::row(key);
        return row ? row->text : "<none>";
    }

    engine::FileUtils* m_files = nullptr;
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

TEST_F(MessageTest, EveryFileHoldsEveryKeyWithAText) {
    for (const char* language : {"English", "Chinese", "French", "Korean"}) {
        XmlTable table;
        table.parse(MessageTemplate::fileForLanguage(language));
        // Equal counts together with the lookups below prove that the file has exactly the listed
        // keys, with no extra ones.
        EXPECT_EQ(table.queryAttributes().size(), std::size(kMessageKeys)) << language;
        for (const char* key : kMessageKeys) {
            const XmlTableAttributes* row = table.queryAttribute(key);
            ASSERT_NE(row, nullptr) << language << " " << key;
            EXPECT_EQ(row->convertToString("Key"), key);
            EXPECT_FALSE(row->convertToString("Text").empty()) << language << " " << key;
        }
    }
}

TEST_F(MessageTest, FileChoiceByLanguageName) {
    // French, Chinese and Korean have files of their own; other names, such as German, fall back
    // to the default file.
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {{"Chinese", "configXml/MessageTemplate_Chinese.xml"},
                 {"French", "configXml/MessageTemplate_French.xml"},
                 {"Korean", "configXml/MessageTemplate_Korean.xml"},
                 {"English", "configXml/MessageTemplate.xml"},
                 {"Default", "configXml/MessageTemplate.xml"},
                 {"German", "configXml/MessageTemplate.xml"}};
    for (const Case& c : cases) EXPECT_EQ(MessageTemplate::fileForLanguage(c.name), c.file);
}

TEST_F(MessageTest, ALanguageSwitchReloadsTheTexts) {
    useLanguage(0);
    EXPECT_EQ(text("nostar:text"), "Not enough hearts! Play the games to earn more.");
    EXPECT_EQ(Messages::mapdata.size(), std::size(kMessageKeys));
    useLanguage(1);
    EXPECT_EQ(text("nostar:text"), "爱心不够啦！快去玩游戏赚更多爱心吧。");
    useLanguage(2);
    EXPECT_EQ(text("showtips:go"), "C'est parti");
    useLanguage(8);
    EXPECT_EQ(text("infoDialog:ratetext"), "평가하기");
    useLanguage(4); // German reads the default file
    EXPECT_EQ(text("infoDialog:ratetext"), "Rate us");

    // Looking up an unknown key gives null and adds no row, which the unchanged size confirms.
    EXPECT_EQ(Messages::row("showtips:missing"), nullptr);
    EXPECT_EQ(Messages::mapdata.size(), std::size(kMessageKeys));
}

TEST_F(MessageTest, MissingFileGivesAnEmptyTable) {
    m_files->setResourceRoot(TEST_SOURCE_DIR "/no-such-folder/");
    m_files->purgeCachedEntries();
    useLanguage(1);
    EXPECT_EQ(Messages::row("nostar:text"), nullptr);
    EXPECT_TRUE(Messages::mapdata.empty());
    // A load that found no file still counts as done, so the flag is set although the table is
    // empty.
    EXPECT_TRUE(Messages::isInstance);
}

} // namespace
