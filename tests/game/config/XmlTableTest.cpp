/*
 * Feeds small XML files to XmlTable and checks which rows and attribute values come out, including
 * for damaged input and for documents that point at other files. The fixture moves the engine's
 * shared file lookup to a temporary folder, each test writes its files there, and parse then reads
 * them by bare name. Rows are asked for by key and their text is converted to numbers or flags by
 * XmlTableAttributes, which the last test also checks without a file.
 */
#include "game/config/XmlTable.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Borrows the FileUtils singleton: the root and search paths are saved before they are changed and
// put back in TearDown, since later tests in the same process use the same object.
class XmlTableTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_root = testing_support::makeTempFolder("xmltable-");
        m_files = engine::FileUtils::getInstance();
        m_savedRoot = m_files->getResourceRoot();
        m_savedPaths = m_files->getSearchPaths();
        m_files->setResourceRoot(m_root);
        m_files->setSearchPaths({""});
        // Purged after both changes, and again after both are undone, so that a lookup remembered
        // under one root does not answer under the other.
        m_files->purgeCachedEntries();
    }
    void TearDown() override {
        m_files->setSearchPaths(m_savedPaths);
        m_files->setResourceRoot(m_savedRoot);
        m_files->purgeCachedEntries();
        testing_support::removeFolder(m_root);
        EngineFixture::TearDown();
    }
    // The name is joined to m_root without a separator, so m_root has to end in one. The temporary
    // stream closes at the end of the statement, which puts the text on disk before parse reads
    // it, and opening it again replaces the former content.
    void write(const std::string& name, const std::string& text) { std::ofstream(m_root + name) << text; }

    std::string m_root;
    engine::FileUtils* m_files = nullptr;
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

TEST_F(XmlTableTest, RowsAreKeyedByTheFirstAttributeAndTheFirstElementOfAKeyWins) {
    // Of these elements two become rows. "ignored" lies outside XML_TABLE, the second "a" loses to
    // the first whatever its element name, Empty has no attribute to act as key, and "later" sits
    // in a second table.
    write("t.xml", "<?xml version=\"1.0\"?>\n<other><Row Key=\"ignored\"/></other>\n<XML_TABLE>\n"
                   "  <Row Key=\"a\" Text=\"Tom &amp; Jerry &#x4E2D;\"/>\n"
                   "  <Other Key=\"a\" Text=\"second\"/>\n"
                   "  <Empty/>\n"
                   "  <Row Id=\"7\" Key=\"b\" Text=\"  two\tblanks  \" Text=\"dup\"/>\n"
                   "</XML_TABLE>\n<XML_TABLE><Row Key=\"later\"/></XML_TABLE>");
    XmlTable table;
    table.parse("t.xml");
    const auto& rows = table.queryAttributes();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at("a")->convertToString("Text"), "Tom & Jerry 中");
    ASSERT_NE(table.queryAttribute("7"), nullptr); // the first attribute, not "Key", is the row key
    EXPECT_EQ(table.queryAttribute("7")->convertToString("Key"), "b");
    // The tab and the outer blanks survive, although a standard XML parser would turn the tab into
    // a space. Of the two Text attributes the first is kept, so "dup" is gone.
    EXPECT_EQ(table.queryAttribute("7")->convertToString("Text"), "  two\tblanks  ");
    EXPECT_EQ(table.queryAttribute("7")->convertToString("Missing"), "");
    EXPECT_EQ(table.queryAttribute("b"), nullptr);
}

TEST_F(XmlTableTest, MissingDamagedAndTablelessFilesGiveNoRowsWithoutCrashing) {
    {
        // The capture has its own block, so it ends before the captures of the damaged files
        // begin.
        testing_support::LogCapture log;
        XmlTable table;
        table.parse("configXml/missing.xml");
        EXPECT_TRUE(table.queryAttributes().empty());
        EXPECT_TRUE(log.warns("configXml/missing.xml"));
    }
    // Whatever the parser delivered before an error is used; the error is logged.
    struct Case {
        const char* text;
        bool keepsA;
        bool logged;
    } cases[] = {{"", false, true},
                 {"<root><Row Key=\"a\"/></root>", false, false},
                 {"\x01\x02 not xml", false, true},
                 {"<XML_TABLE><Row Key=\"a\" Text=\"x\"/><Row Key=", true, true},
                 {"<XML_TABLE><Row Key=\"a\" Text=\"&unknown;\"/></XML_TABLE>", true, false}};
    // Rows and warnings are independent. The file cut off in its second Row keeps "a" and logs,
    // the unknown entity keeps "a" without a log, and a readable file with no XML_TABLE gives
    // neither a row nor a warning.
    for (const Case& c : cases) {
        write("bad.xml", c.text);
        testing_support::LogCapture log;
        XmlTable table;
        table.parse("bad.xml");
        EXPECT_EQ(table.queryAttribute("a") != nullptr, c.keepsA) << c.text;
        EXPECT_EQ(log.warns("bad.xml"), c.logged) << c.text;
    }
}

TEST_F(XmlTableTest, DocumentTypeDeclarationsAndExternalEntitiesAreNeverLoaded) {
    write("secret.txt", "TOPSECRET");
    write("dtd.xml", "<?xml version=\"1.0\"?>\n"
                     "<!DOCTYPE XML_TABLE SYSTEM \"file://" + m_root + "table.dtd\" [\n"
                     "  <!ENTITY secret SYSTEM \"file://" + m_root + "secret.txt\">\n"
                     "  <!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
                     "]>\n"
                     "<XML_TABLE><Row Key=\"a\" Text=\"&secret;|&lol2;\"/></XML_TABLE>");
    write("table.dtd", "<!ATTLIST Row Text CDATA \"TOPSECRET\">");
    XmlTable table;
    table.parse("dtd.xml");
    // The document type must not cost the table its row; without this check an empty table would
    // make the text checks below meaningless.
    ASSERT_EQ(table.queryAttributes().size(), 1u);
    const std::string text = table.queryAttribute("a")->convertToString("Text");
    EXPECT_EQ(text.find("TOPSECRET"), std::string::npos) << text;
    // The doubled word is searched because an unexpanded "lol2" already contains "lol" once;
    // "lollol" can appear only if the nested entity was expanded.
    EXPECT_EQ(text.find("lollol"), std::string::npos) << text;
}

TEST(XmlTableAttributesTest, Conversions) {
    XmlTableAttributes row;
    const char* values[][2] = {{"digits", "12abc"}, {"letters", "abc"}, {"blank7", " 7"}, {"one", "1"},
                               {"true", "true"}, {"TRUE", "TRUE"}, {"yes", "yes"}, {"zero", "0"},
                               {"empty", ""}, {"two", "2abc"}, {"half", "2.5"}};
    for (auto& v : values) row.add(v[0], v[1]);
    row.add("one", "0"); // the first value of a name stays

    struct IntCase {
        const char* name;
        int value;
    } ints[] = {{"digits", 12}, {"letters", 0}, {"blank7", 7}, {"empty", 0}, {"absent", 0}};
    // Leading blanks are skipped and reading stops at the first character that is no digit: " 7"
    // gives 7 and "12abc" gives 12. Text without a leading number and absent names both give 0, so
    // a caller cannot tell them from a real 0.
    for (auto& c : ints) EXPECT_EQ(row.convertToInt(c.name), c.value) << c.name;

    struct BoolCase {
        const char* name;
        bool value;
    } bools[] = {{"one", true}, {"true", true}, {"TRUE", false}, {"yes", false},
                 {"zero", false}, {"empty", false}, {"two", true}, {"absent", false}};
    // A value is true when it is exactly "true" in lower case or starts with a number other than
    // 0, as "2abc" does. The "one" case also proves that the later "0" did not replace the "1".
    for (auto& c : bools) EXPECT_EQ(row.convertToBool(c.name), c.value) << c.name;

    EXPECT_FLOAT_EQ(row.convertToFloat("half"), 2.5f);
    EXPECT_FLOAT_EQ(row.convertToFloat("absent"), 0.0f);
}

} // namespace
