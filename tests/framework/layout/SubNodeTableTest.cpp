/*
 * Checks the table that maps names to nodes in a built layout, and how it stays in step with the
 * node tree. Every test starts from the same five entries, in document order with a node before
 * its children: panel, inner, label, the second panel, solo. Some calls change only the table, as
 * addSubNode and setSubNode do, while removeSubNode and replaceSubNode change the tree too. The
 * indexes, tags and counts expected below follow from that starting order.
 */
#include "MVFramework/layout/v2/KXLayerJson2x.h"
#include "MVFramework/sprite/KXSprite.h"
#include "tests/framework/layout/LayoutFixture.h"

namespace layout_test {
namespace {

// A layout of a panel holding a sprite and a label, a second node named like the panel, and a sprite.
class SubNodeTableTest : public LayoutFixture {
protected:
    // The two nodes named panel are told apart by their tags, 3 and 4. solo is the third child of
    // the root, which gives it z-order 30, and the fifth entry, which gives it index 4.
    void SetUp() override {
        LayoutFixture::SetUp();
        if (HasFatalFailure()) return;
        m_layout = load("table.json", document(R"(
            {"ctype":"PanelObjectData","Name":"panel","Tag":3,"Children":[
                {"ctype":"SpriteObjectData","Name":"inner"},
                {"ctype":"TextObjectData","Name":"label"}]},
            {"ctype":"SpriteObjectData","Name":"panel","Tag":4},
            {"ctype":"SpriteObjectData","Name":"solo","Tag":8,"Position":{"X":7,"Y":9},"Alpha":100})"));
        ASSERT_NE(m_layout, nullptr);
    }
    KXLayerJson* m_layout = nullptr;
};

TEST_F(SubNodeTableTest, LookupsAndIndexBounds) {
    EXPECT_EQ(m_layout->getSubNodeCount(), 5);
    EXPECT_EQ(m_layout->getSubKeyByIndex(0), std::string("panel"));
    EXPECT_EQ(m_layout->getSubKeyByIndex(1), std::string("inner")) << "a node before its children";
    // Valid indexes run from 0 to 4; both sides of that range give null instead of reading outside
    // the table.
    EXPECT_EQ(m_layout->getSubNodeByIndex(-1), nullptr);
    EXPECT_EQ(m_layout->getSubNodeByIndex(5), nullptr);
    EXPECT_EQ(m_layout->getSubKeyByIndex(5), nullptr);
    EXPECT_EQ(m_layout->getSubNodeIndexByKey("Panel"), -1) << "table keys are exact";
    EXPECT_EQ(m_layout->getSubSprite("label"), nullptr);
    EXPECT_EQ(m_layout->getSubKeyByNode(m_scene), nullptr);

    // This node is put into the table only. With two entries named solo the lookup still returns
    // the older one, until setSubNode overwrites it; the tree is not touched, so extra has no
    // parent at the end.
    engine::Node* extra = engine::Node::create();
    m_layout->addSubNode("solo", extra);
    EXPECT_EQ(m_layout->getSubNode("solo")->getTag(), 8) << "add appends";
    m_layout->setSubNode("solo", extra);
    EXPECT_EQ(m_layout->getSubNode("solo"), extra) << "set overwrites the first entry";
    EXPECT_EQ(extra->getParent(), nullptr);
}

TEST_F(SubNodeTableTest, RemovingDropsTheSubtreesEntriesAndUncoversTheNextOfTheName) {
    engine::Node* panel = m_layout->getSubNode("panel");
    EXPECT_EQ(panel->getTag(), 3);
    m_layout->removeSubNode("panel", true);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(m_layout->getSubNode("inner"), nullptr) << "descendants' entries go with it";
    EXPECT_EQ(m_layout->getSubNode("label"), nullptr);
    ASSERT_NE(m_layout->getSubNode("panel"), nullptr);
    EXPECT_EQ(m_layout->getSubNode("panel")->getTag(), 4);
    // Five entries less panel, inner and label leave the second panel and solo.
    EXPECT_EQ(m_layout->getSubNodeCount(), 2);
    m_layout->removeSubNode("nothing", true);
    EXPECT_EQ(m_layout->getSubNodeCount(), 2);
}

TEST_F(SubNodeTableTest, ANodeRemovedBehindTheTablesBackStaysAlive) {
    engine::Node* inner = m_layout->getSubNode("inner");
    inner->removeFromParent();
    // With the parent's reference gone, clearing the pool also drops the pending autoreleases, so
    // the table's own reference is what keeps the node alive.
    m_pool.clear();
    // The entry still holds the node, which is not freed (address sanitizer checks).
    EXPECT_EQ(m_layout->getSubNode("inner"), inner);
    EXPECT_EQ(inner->getName(), "inner");
}

TEST_F(SubNodeTableTest, ReplaceTakesThePlaceAndDetachesANodeThatHasAParent) {
    // Read before the replacement, because afterwards the name leads to the new node.
    const int soloZ = m_layout->getSubNode("solo")->getLocalZOrder();
    KXSprite* other = KXSprite::create();
    other->setPosition(1, 2);
    m_scene->addChild(other);
    // The new node is taken out of the scene, put into the layout, and given the name, tag and
    // z-order of the old one. The table entry keeps its index.
    m_layout->replaceSubNode("solo", other, false);
    EXPECT_EQ(other->getParent(), m_layout);
    EXPECT_EQ(other->getName(), "solo");
    EXPECT_EQ(other->getTag(), 8);
    EXPECT_EQ(soloZ, 30);
    EXPECT_EQ(other->getLocalZOrder(), soloZ);
    EXPECT_EQ(other->getPosition(), engine::Vec2(1, 2)) << "own transform without keepTransform";
    EXPECT_EQ(m_layout->getSubNode("solo"), other);
    EXPECT_EQ(m_layout->getSubNodeIndexByKey("solo"), 4);

    KXSprite* kept = KXSprite::create();
    m_layout->replaceSubNode("solo", kept, true);
    // The transform comes from other, the node just replaced, and not from the position 7, 9 in
    // the document.
    EXPECT_EQ(kept->getPosition(), engine::Vec2(1, 2));
    m_layout->replaceSubNode("solo", kept, true);
    EXPECT_EQ(m_layout->getSubNode("solo"), kept) << "the same node changes nothing";

    KXSprite* forPanel = KXSprite::create();
    m_layout->replaceSubNode("panel", forPanel, true);
    EXPECT_EQ(m_layout->getSubNode("inner"), nullptr) << "the old subtree's entries go";
    // Only the first panel is replaced. The new node takes over its entry, so it is still found
    // before the second panel.
    EXPECT_EQ(m_layout->getSubNode("panel"), forPanel);
}

TEST_F(SubNodeTableTest, OnClickSetsTheEffectByMode) {
    int clicks = 0;
    auto onClick = [&clicks](engine::Node*, KXTouchEvent*) { ++clicks; };
    EXPECT_EQ(m_layout->setSubNodeOnClick("label", onClick, 0, 0, true), nullptr) << "no KXBase";
    EXPECT_EQ(m_layout->setSubNodeOnClick("none", onClick, 0, 0, true), nullptr);
    // Mode 2 is tried first, on the untouched sprite, because it leaves the effect as it finds it
    // and mode 1 sets the opacity to 180. The last argument decides whether touches are swallowed.
    KXBase* keep = m_layout->setSubNodeOnClick("solo", onClick, 2, 0, false);
    ASSERT_NE(keep, nullptr);
    EXPECT_TRUE(keep->isClickAble());
    EXPECT_TRUE(keep->getClickEffect());
    EXPECT_EQ(keep->getEffectOpacity(), 200) << "mode 2 keeps the effect";
    EXPECT_FALSE(keep->isTouchSwallowsTouches());
    EXPECT_EQ(m_layout->setSubNodeOnClick("solo", onClick, 1, 0, true)->getEffectOpacity(), 180);
    EXPECT_FALSE(m_layout->setSubNodeOnClick("solo", onClick, 0, 0, true)->getClickEffect());
}

} // namespace
} // namespace layout_test
