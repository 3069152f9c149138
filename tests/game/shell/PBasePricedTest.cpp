#include "tests/game/shell/ShellFixture.h"

#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"

#include <vector>

namespace game_shell_test {
namespace {

// A scene of the given number that records its answers for priced items.
class ShopScene : public PBase {
public:
    static ShopScene* create(GameNumber number) {
        auto* scene = new ShopScene(number);
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    GameNumber getGameNumber() override { return m_number; }
    void enableItemClicked(UnlockType type, const std::string& name, int index) override {
        m_answers.push_back(std::to_string(type) + ":" + name + ":" + std::to_string(index));
    }
    std::vector<std::string> m_answers;

private:
    explicit ShopScene(GameNumber number) : m_number(number) {}
    GameNumber m_number;
};

class PBasePricedTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        m_shop = ShopScene::create(GameNumber_GuitarChoice);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(m_shop);
        director()->runWithScene(scene);
        step(1);
    }

    // A shelf of three items under a parent of the given name; prices give the badges "star%03d" of the
    // items that have one ("" = no badge).
    std::vector<KXSprite*> shelf(const std::string& name, const std::vector<std::string>& prices) {
        KXLayer* parent = KXLayer::create();
        parent->setName(name);
        m_shop->addChild(parent);
        std::vector<KXSprite*> items;
        for (std::size_t i = 0; i < prices.size(); ++i) {
            KXSprite* item = KXSprite::create();
            item->setName("item" + std::to_string(i + 1));
            item->setPosition(100.0f + 100.0f * i, 200);
            item->setScale(2.0f);
            parent->addChild(item);
            items.push_back(item);
            if (prices[i].empty()) continue;
            KXSprite* badge = KXSprite::create();
            char badgeName[32];
            std::snprintf(badgeName, sizeof badgeName, "star%03d", static_cast<int>(i + 1));
            badge->setName(badgeName);
            badge->setPosition(120.0f + 100.0f * i, 240);
            badge->saveCurrentProperties();
            badge->addChild(engine::Label::createWithSystemFont(prices[i], "", 20));
            parent->addChild(badge);
        }
        for (std::size_t i = 0; i < items.size(); ++i) m_shop->initlockItem(static_cast<int>(i), items[i]);
        return items;
    }
    MVModalDialog* openDialog() const {
        for (engine::Node* child : m_shop->getChildren())
            if (auto* dialog = dynamic_cast<MVModalDialog*>(child); dialog && dialog->isVisible()) return dialog;
        return nullptr;
    }
    // The dialog's layout file name is not kept; its buttons tell the kinds apart.
    bool spendDialogOpen() const {
        MVModalDialog* dialog = openDialog();
        auto* layout = dialog ? dynamic_cast<KXLayerJson*>(dialog->getContentNode()) : nullptr;
        return layout && layout->getSubSprite("heart");
    }
    void answer(const char* button) {
        MVModalDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        auto* layout = dynamic_cast<KXLayerJson*>(dialog->getContentNode());
        ASSERT_NE(layout, nullptr);
        KXSprite* sprite = layout->getSubSprite(button);
        ASSERT_TRUE(sprite && sprite->getOnClick()) << button;
        sprite->getOnClick()(sprite, nullptr);
        dialog->removeFromParent();
        step();
    }
    static GameSaveData* save() { return GameSaveData::getInstance(); }
    static engine::Node* badgeOf(KXSprite* item, const char* name) { return item->getChildByName(name); }

    ShopScene* m_shop = nullptr;
};

TEST_F(PBasePricedTest, TheItemKeyAndThePurchaseOutcomes) {
    const struct {
        const char* name;
        int hearts;
        const char* button;
        bool spendDialog;
        bool bought;
        int heartsAfter;
    } cases[] = {
        {"exactly the price, YES", 4, "sure", true, true, 0},
        {"enough, NO", 9, "cancel", true, false, 9},
        {"one short, YES", 3, "sure", false, false, 3},
        {"one short, NO", 3, "cancel", false, false, 3},
    };
    int shelfNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        save()->setGameHeartCnt(c.hearts, false);
        const std::string parent = "shelf" + std::to_string(++shelfNumber);
        std::vector<KXSprite*> items = shelf(parent, {"", "", "4"});
        const std::string key = "P005__" + parent + "__item3__3";
        EXPECT_EQ(PBase::getPriceItemKey(GameNumber_GuitarChoice, parent, "item3", 2), key);
        m_shop->m_answers.clear();

        ASSERT_TRUE(m_shop->RvClickItem(items[2]));
        EXPECT_EQ(spendDialogOpen(), c.spendDialog);
        answer(c.button);
        EXPECT_EQ(save()->getGameHeartCnt(), c.heartsAfter);
        EXPECT_EQ(save()->isItemGetted(key), c.bought);
        const std::string expected = c.bought ? "2:" + parent + ":3" : "3::-1";
        EXPECT_EQ(m_shop->m_answers, std::vector<std::string>{expected});
        // A bought item's badge is hidden and its taps are ordinary selections from then on.
        EXPECT_EQ(badgeOf(items[2], "star003")->isVisible(), !c.bought);
        EXPECT_EQ(m_shop->RvClickItem(items[2]), !c.bought);
        while (openDialog()) openDialog()->removeFromParent();
    }
}

TEST_F(PBasePricedTest, PreparingItems) {
    save()->setGameHeartCnt(50, false);
    // A name with the key's separator in it reaches the scene whole.
    const std::string parent = "top__shelf";
    save()->setItemGetted("P005__" + parent + "__item2__2");
    testing_support::LogCapture log;
    std::vector<KXSprite*> items = shelf(parent, {"", "7", "x7", "6"});

    // No badge: free. Owned: its badge stays beside it, hidden, and the item is free to select.
    EXPECT_FALSE(m_shop->RvClickItem(items[0]));
    engine::Node* owned = items[1]->getParent()->getChildByName("star002");
    ASSERT_NE(owned, nullptr);
    EXPECT_FALSE(owned->isVisible());
    EXPECT_FALSE(m_shop->RvClickItem(items[1]));
    EXPECT_EQ(openDialog(), nullptr);

    // A price that is no number: the tap is taken, nothing opens, and it was logged.
    EXPECT_TRUE(m_shop->RvClickItem(items[2]));
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(log.warns("not for sale"));

    // A priced badge moves under its item at the same place on screen, undoing the item's scale.
    engine::Node* badge = badgeOf(items[3], "star004");
    ASSERT_NE(badge, nullptr);
    EXPECT_FLOAT_EQ(badge->getScaleX(), 0.5f);
    const engine::Vec2 world = items[3]->convertToWorldSpace(badge->getPosition());
    EXPECT_NEAR(world.x, 420, 0.01f);
    EXPECT_NEAR(world.y, 240, 0.01f);

    // Preparing again adds no second marker and keeps the item priced.
    const std::size_t children = items[3]->getChildrenCount();
    m_shop->initlockItem(3, items[3]);
    EXPECT_EQ(items[3]->getChildrenCount(), children);
    ASSERT_TRUE(m_shop->RvClickItem(items[3]));
    EXPECT_TRUE(spendDialogOpen());
    answer("sure");
    EXPECT_EQ(m_shop->m_answers, std::vector<std::string>{"2:" + parent + ":4"});
    EXPECT_EQ(save()->getGameHeartCnt(), 44);
}

TEST_F(PBasePricedTest, HeartsSpentElsewhereBeforeYesBuyNothing) {
    save()->setGameHeartCnt(5, false);
    std::vector<KXSprite*> items = shelf("shelf", {"5"});
    ASSERT_TRUE(m_shop->RvClickItem(items[0]));
    save()->setGameHeartCnt(4, false);
    answer("sure");
    EXPECT_TRUE(m_shop->m_answers.empty());
    EXPECT_EQ(save()->getGameHeartCnt(), 4);
    EXPECT_FALSE(save()->isItemGetted("P005__shelf__item1__1"));
    EXPECT_TRUE(badgeOf(items[0], "star001")->isVisible());
}

} // namespace
} // namespace game_shell_test
