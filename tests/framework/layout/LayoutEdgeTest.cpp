/*
 * Checks how the layout reader treats unusual input: geometry that has to be cut, keys in mixed
 * case, damaged files, layouts that nest themselves and objects it refuses to build. A test
 * usually writes a small JSON document to the temporary folder, builds it with load or a create
 * function, and then looks nodes up by name to compare what was read. RecordingLayout subclasses
 * the reader to record the order in which its hooks run. Log lines are captured where a problem
 * must be reported as well as survived.
 */
#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/v2/KXLayerJson2x.h"
#include "engine/label/Label.h"
#include "tests/framework/layout/LayoutFixture.h"
#include "tests/support/LogCapture.h"

namespace layout_test {
namespace {

using LayoutEdgeTest = LayoutFixture;

// What a node leaves out matters as much as what it has: b has skews 1 apart, so they stay
// separate, c has only Rotation, and corner has no AnchorPoint, so it ignores its anchor when
// positioned.
TEST_F(LayoutEdgeTest, GeometryIsCutToTwoDecimalsTowardsZero) {
    KXLayerJson* layout = load("cut.json", document(R"(
        {"ctype":"SpriteObjectData","Name":"a","Position":{"X":10.129,"Y":-3.257},
         "Scale":{"ScaleX":1.999,"ScaleY":0.505},"RotationSkewX":30,"RotationSkewY":30.2},
        {"ctype":"SpriteObjectData","Name":"b","RotationSkewX":30,"RotationSkewY":31},
        {"ctype":"SpriteObjectData","Name":"c","Rotation":45},
        {"ctype":"PanelObjectData","Name":"centred","AnchorPoint":{"ScaleX":0.5,"ScaleY":0.5}},
        {"ctype":"PanelObjectData","Name":"corner"})"));
    ASSERT_NE(layout, nullptr);
    engine::Node* a = layout->getSubNode("a");
    EXPECT_EQ(a->getPositionX(), KXLayerJson2x::truncate2(10.129f));
    EXPECT_FLOAT_EQ(a->getPositionX(), 10.12f);
    EXPECT_FLOAT_EQ(a->getPositionY(), -3.25f);
    EXPECT_FLOAT_EQ(a->getScaleX(), 1.99f);
    EXPECT_FLOAT_EQ(a->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(a->getRotationSkewX(), 30);
    EXPECT_FLOAT_EQ(a->getRotationSkewY(), 30) << "skews closer than 0.25 become one";
    EXPECT_FLOAT_EQ(layout->getSubNode("b")->getRotationSkewY(), 31);
    EXPECT_FLOAT_EQ(layout->getSubNode("c")->getRotationSkewX(), 0) << "the skew keys override Rotation";
    EXPECT_FALSE(layout->getSubNode("centred")->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(layout->getSubNode("corner")->isIgnoreAnchorPointForPosition());

    // Single precision: 1234.57 × 100 is just under 123457.
    EXPECT_FLOAT_EQ(KXLayerJson2x::truncate2(1234.57f), 1234.56f);
    // -1.9 is cut to -1, giving -0.01; rounding down would give -0.02.
    EXPECT_FLOAT_EQ(KXLayerJson2x::truncate2(-0.019f), -0.01f);
}

// tag and TAG count as the same key, so the value written first, 4, is taken and 9 is ignored. The
// label's alignments are given as texts and mapped to enum values.
TEST_F(LayoutEdgeTest, KeysIgnoreCaseAndTheFirstMatchWins) {
    KXLayerJson* layout = load("case.json", document(R"(
        {"CTYPE":"SpriteObjectData","name":"s","tag":4,"TAG":9,"blendfunc":{}},
        {"ctype":"TextObjectData","Name":"t","HorizontalAlignmentType":"HT_Center","VerticalAlignmentType":"VT_Bottom",
         "LabelText":"x"})"));
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(layout->getSubSprite("s"), nullptr);
    EXPECT_EQ(layout->getSubSprite("s")->getTag(), 4);
    EXPECT_EQ(layout->getSubSprite("s")->getBlendFunc(), engine::BlendFunc()) << "an empty blend object is (1, 771)";
    engine::Label* t = layout->getSubLabel("t");
    EXPECT_EQ(t->getHorizontalAlignment(), engine::TextHAlignment_e::CENTER);
    EXPECT_EQ(t->getVerticalAlignment(), engine::TextVAlignment_e::BOTTOM);

    Json value = Json::parse(R"({"a":true,"b":1,"c":"true","d":false})");
    EXPECT_TRUE(KXLayerJson::Json_getBool(&value, "A", false));
    // With true as the fallback, a false result shows that a present value of the wrong type reads
    // as false; the fallback is used for a key that is absent.
    EXPECT_FALSE(KXLayerJson::Json_getBool(&value, "b", true)) << "only the literal true";
    EXPECT_FALSE(KXLayerJson::Json_getBool(&value, "c", true));
    EXPECT_TRUE(KXLayerJson::Json_getBool(&value, "missing", true));
    // Indexes count the members from 0, so 3 is d, the last one, and 4 is past the end and gives
    // null.
    EXPECT_EQ(KXLayerJson::Json_getItemAt(&value, 3)->get<bool>(), false);
    EXPECT_EQ(KXLayerJson::Json_getItemAt(&value, 4), nullptr);
}

// The texts go wrong at different levels, from an empty file through a document that is not an
// object to an ObjectData of the wrong type. Every one must give null and a single warning.
TEST_F(LayoutEdgeTest, VersionChoiceAndDamagedFilesLogOneLineNamingTheFile) {
    struct Case {
        const char* name;
        const char* text; // null: no file
    };
    const Case failures[] = {
        {"missing.json", nullptr},
        {"empty.json", ""},
        {"broken.json", R"({"Content": {"Content": )"},
        {"array.json", "[1, 2, 3]"},
        {"number.json", "5"},
        {"nocontent.json", R"({"Content": 5})"},
        {"noscene.json", R"({"Content": {"Content": [1]}})"},
        {"noroot.json", R"({"Content": {"Content": {"ObjectData": "x"}}})"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.name);
        if (c.text != nullptr) writeFile(c.name, c.text);
        // Made after the file is written and anew for each case, so the count of one covers this
        // create call alone.
        testing_support::LogCapture log;
        EXPECT_EQ(KXLayerJson::create(c.name), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.warns(c.name)) << log.lines()[0];
        if (c.text != nullptr) {
            // The format-2 reader is called directly only after the lines are counted, so anything
            // it logs cannot upset the count.
            EXPECT_EQ(KXLayerJson2x::create(c.name), nullptr);
        }
    }
    // Absent levels of the content tree are an empty layout.
    for (const char* text : {"{}", R"({"Content": null})", R"({"Content": {"Content": {}}})"}) {
        // An absent or null level is not the same as one of the wrong type: Content as 5 fails
        // above, while Content as null gives a layout without entries.
        KXLayerJson* empty = load("emptyobject.json", text);
        ASSERT_NE(empty, nullptr) << text;
        EXPECT_EQ(empty->getSubNodeCount(), 0);
    }
    EXPECT_EQ(KXLayerJson2x::create("missing.json"), nullptr);
}

// Stopping the recursion does not fail the outer layout: create still returns it with its other
// nodes, and the inner copy exists under its name.
TEST_F(LayoutEdgeTest, ALayoutNestingItselfIsStoppedWithALogLine) {
    testing_support::LogCapture log;
    KXLayerJson* layout = KXLayerJson::create("game/json/layout_test_self.json");
    ASSERT_NE(layout, nullptr);
    KXLayerJson* again = layout->getSubLayerJson("again");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(layout->getSubNode("mark"), nullptr);
    EXPECT_EQ(again->getSubNodeCount(), 0) << "the nested copy is left empty";
    EXPECT_TRUE(log.contains("layout_test_self.json"));

    // Two files nesting each other stop at the second level.
    writeFile("ping.json", document(R"({"ctype":"ProjectNodeObjectData","Name":"pong","FileData":{"Path":"pong.json"}})"));
    writeFile("pong.json", document(R"({"ctype":"ProjectNodeObjectData","Name":"ping","FileData":{"Path":"ping.json"}})"));
    // ping.json opens pong.json, which asks for ping.json while that is still being read. The
    // third layer is made but left empty, so comparing a file with its direct parent alone would
    // not be enough.
    KXLayerJson* ping = KXLayerJson::create("ping.json");
    ASSERT_NE(ping, nullptr);
    KXLayerJson* pong = ping->getSubLayerJson("pong");
    ASSERT_NE(pong, nullptr);
    ASSERT_NE(pong->getSubLayerJson("ping"), nullptr);
    EXPECT_EQ(pong->getSubLayerJson("ping")->getSubNodeCount(), 0);
}

// Two of the six objects are built, same and last. The skeleton without a file, the particle whose
// plist is not found, the map and the editor-only button get no table entry.
TEST_F(LayoutEdgeTest, DroppedObjectsAndTheirChildren) {
    KXLayerJson* layout = load("drop.json", document(R"(
        {"ctype":"MVSpineObjectData","Name":"noFile"},
        {"ctype":"ParticleObjectData","Name":"noPlist","FileData":{"Path":"nothere.plist"}},
        {"ctype":"GameMapObjectData","Name":"map","FileData":{"Path":"map.tmx"}},
        {"ctype":"ButtonObjectData","Name":"hidden","EditorOnly":true},
        {"ctype":"ButtonObjectData","Name":"same","NormalFileData":{"Path":"game/layout_test/red.png"},
         "PressedFileData":{"Path":"game/layout_test/red.png"},"DisplayState":false},
        {"ctype":"SpriteObjectData","Name":"last"})"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getSubNodeCount(), 2);
    KXButton* same = layout->getSubButton("same");
    ASSERT_NE(same, nullptr);
    EXPECT_TRUE(same->getClickEffect()) << "the same pressed picture keeps the press effect";
    EXPECT_FALSE(same->isEnabled());
    // Dropped objects use up no z-order: same is fifth in the document but the first one built, so
    // it gets 10.
    EXPECT_EQ(same->getLocalZOrder(), 10);
    EXPECT_EQ(layout->getSubNode("last")->getLocalZOrder(), 20);
}


// A reader subclass makes the nodes and sees each after its subtree, before it is attached.
class RecordingLayout : public KXLayerJson2x {
public:
    // Reading happens in initFromJsonFile, after construction, so the reader's virtual calls reach
    // the overrides below. On failure the object is not yet autoreleased and is deleted directly;
    // on success the pool takes over that reference and the caller must not delete it.
    static RecordingLayout* create(const char* file) {
        auto* layout = new RecordingLayout();
        if (!layout->initFromJsonFile(file)) {
            delete layout;
            return nullptr;
        }
        layout->autorelease();
        return layout;
    }
    engine::Node* createJsonNodeByType(const char* name, JsonNodeType type, const char* file, const char* atlas,
                                       bool horizontal) override {
        engine::Node* node = KXLayerJson2x::createJsonNodeByType(name, type, file, atlas, horizontal);
        created.push_back(name);
        return node;
    }
    // A node that already had a parent would be recorded as "made+parent", so comparing with the
    // bare names checks the order and the detachment together.
    void readJsonNodeCompleted(const char* name, engine::Node* node) override {
        completed.push_back(std::string(name) + (node->getParent() == nullptr ? "" : "+parent"));
    }
    std::vector<std::string> completed;
    std::vector<std::string> created;
};

TEST_F(LayoutEdgeTest, SubclassHooksSeeEveryNodeBeforeItIsAttached) {
    writeFile("hooks.json", document(R"(
        {"ctype":"PanelObjectData","Name":"outer","Children":[{"ctype":"SpriteObjectData","Name":"made"}]},
        {"ctype":"SpriteObjectData","Name":"after"})"));
    RecordingLayout* layout = RecordingLayout::create("hooks.json");
    ASSERT_NE(layout, nullptr);
    // outer is created first but completed after made, because a node is complete only once its
    // children have been read.
    EXPECT_EQ(layout->completed, (std::vector<std::string>{"made", "outer", "after"}));
    EXPECT_EQ(layout->created, (std::vector<std::string>{"outer", "made", "after"}));
}


TEST_F(LayoutEdgeTest, VerticalListMovesItsCellsDownBelowItsTopAndCallbackNamesFixTheTouchArea) {
    // Both lists use these cells, so the names A and B occur twice. Lookups by name return the
    // cells of v, which comes first; those of h are reached through its children.
    const std::string cells = R"("Children":[
        {"ctype":"SpriteObjectData","Name":"A","Position":{"X":30,"Y":70},"AnchorPoint":{"ScaleX":0.5,"ScaleY":0.5},
         "FileData":{"Path":"game/layout_test/red.png"}},
        {"ctype":"SpriteObjectData","Name":"B","Position":{"X":30,"Y":30},"AnchorPoint":{"ScaleX":0.5,"ScaleY":0.5},
         "FileData":{"Path":"game/layout_test/red.png"}}])";
    KXLayerJson* layout = load("list.json", document(
        R"({"ctype":"ListViewObjectData","Name":"v","DirectionType":"Vertical","Size":{"X":60,"Y":60},)" + cells + "}," +
        R"({"ctype":"ListViewObjectData","Name":"h","Size":{"X":60,"Y":60},)" + cells + "}," +
        R"({"ctype":"SpriteObjectData","Name":"C","FileData":{"Path":"game/layout_test/red.png"},"CallBackName":""})"));
    ASSERT_NE(layout, nullptr);
    // A's top is 90, 30 above the list: both cells move down by 30 and save that.
    engine::Node* a = layout->getSubNode("A");
    EXPECT_EQ(a->getParent(), layout->getSubNode("v"));
    EXPECT_FLOAT_EQ(a->getPositionY(), 40);
    // B starts at 30 and takes the same shift as A, so the distance of 40 between the cells is
    // kept.
    EXPECT_FLOAT_EQ(layout->getSubSprite("B")->getPositionY(), 0);
    EXPECT_FLOAT_EQ(layout->getSubSprite("B")->getSavedPosition().y, 0);
    EXPECT_FLOAT_EQ(layout->getSubNode("h")->getChildren().at(0)->getPositionY(), 70) << "horizontal lists stay";

    // The mere presence of the key makes the sprite take clicks. It then swallows touches, has no
    // press effect, and its touch rectangle is set to the 40 by 40 picture.
    KXSprite* c = layout->getSubSprite("C");
    EXPECT_TRUE(c->isClickAble()) << "an empty CallBackName counts";
    EXPECT_TRUE(c->isTouchSwallowsTouches());
    EXPECT_FALSE(c->getClickEffect());
    EXPECT_EQ(c->getCustomizeTouchRect(), engine::Rect(0, 0, 40, 40));
}

} // namespace
} // namespace layout_test
