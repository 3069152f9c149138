#include "game/scenes/beauty/dress/RotateMenu.h"
#include "tests/game/scenes/beauty/BeautyFixture.h"

#include "game/common/flow/PLoader.h"
#include "game/widgets/Model.h"

#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace beauty_test {
namespace {

using engine::Vec2;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
const std::vector<std::string> kGuests = {"fguest_c", "bella", "mguest_b", "fguest_b", "mguest_a", "fguest_a", "nina"};

// Item i of n stands at θ = i × 2π/n + angle on the ellipse of a 1600 × 500 menu: x = 800 + 800 sin θ,
// y = 62.5 - 166.67 cos θ, z = -(int)y.
TEST(RotateMenuLayout, RingPlaces) {
    const engine::Size size(1600, 500);
    struct Case {
        int index;
        float unit;
        float angle;
        Vec2 position;
        int z;
        float scale;  // times the saved scale of 2
    };
    const float q = kTwoPi / 4;
    const float h3 = 500.0f / 3;
    const Case cases[] = {
        {0, q, 0, {800, 62.5f - h3}, 104, 1.15f},
        {1, q, 0, {1600, 62.5f}, -62, 0.9f},
        {2, q, 0, {800, 62.5f + h3}, -229, 0.65f},
        {3, q, 0, {0, 62.5f}, -62, 0.9f},
        {0, q, q, {1600, 62.5f}, -62, 0.9f},
        {1, kTwoPi / 7, 0, {800 + 800 * std::sin(kTwoPi / 7), 62.5f - h3 * std::cos(kTwoPi / 7)}, 41, 1.0559f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const auto place = RotateMenu::ringPlace(c.index, c.unit, c.angle, size, 2.0f);
        EXPECT_NEAR(place.position.x, c.position.x, 0.01f);
        EXPECT_NEAR(place.position.y, c.position.y, 0.01f);
        EXPECT_EQ(place.zOrder, c.z);
        EXPECT_NEAR(place.scale, c.scale * 2.0f, 1e-3f);
    }
}

// A turn of more than a third of a step snaps onward in its direction, less snaps back.
TEST(RotateMenuLayout, RectifySnapsToWholeSteps) {
    const float u = kTwoPi / 7;
    struct Case {
        float angle;
        bool forward;
        float steps;  // the result in steps, modulo a whole turn
    };
    const Case cases[] = {
        {0.3f * u, true, 0}, {0.4f * u, true, 1},  {-0.3f * u, false, 0}, {-0.4f * u, false, -1},
        {2.5f * u, true, 3}, {2.5f * u, false, 2}, {8.2f * u, false, 1},  {-9.0f * u, false, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle / u);
        const float got = RotateMenu::rectifiedAngle(c.angle, u, c.forward);
        const float turns = (got - c.steps * u) / kTwoPi;
        EXPECT_NEAR(turns, std::round(turns), 1e-4f);
        EXPECT_NEAR(std::fmod(got / u, 1.0f), 0.0f, 1e-4f);
    }
}

TEST(RotateMenuLayout, StepsByRankAndVoices) {
    const int expected[] = {3, 3, 2, 2, 1, 1, 0, 0, 0};
    for (int rank = 0; rank < 9; ++rank) EXPECT_EQ(RotateMenu::stepsForRank(rank), expected[rank]) << rank;
    EXPECT_EQ(RotateMenu::stepsForRank(-1), 0);
    const std::pair<const char*, const char*> voices[] = {{"bella", "P002:008"}, {"nina", "P002:009"},
                                                          {"mguest_a", "P002:007"}, {"mguest_b", "P002:007"},
                                                          {"fguest_a", "P002:006"}, {"", "P002:006"}};
    for (const auto& [name, key] : voices) EXPECT_STREQ(RotateMenu::voiceKey(name), key) << name;
}

int s_guestDressBuilds = 0;

// The guest choice's carousel: "mode_layer" with one child per guest, each guest built on its child.
class RotateMenuTest : public BeautyFixture {
protected:
    void SetUp() override {
        BeautyFixture::SetUp();
        if (HasFatalFailure()) return;
        PLoader::registerLoader(GameNumber_GuestDress, [](void*) {
            ++s_guestDressBuilds;
            return static_cast<engine::Node*>(engine::Node::create());
        }, nullptr);
        s_guestDressBuilds = 0;

        KXLayer* modeLayer = KXLayer::create();
        modeLayer->setContentSize(engine::Size(1600, 480));
        modeLayer->setIgnoreAnchorPointForPosition(false);
        modeLayer->setAnchorPoint(Vec2(0.5f, 0.5f));
        modeLayer->setPosition(Vec2(WIN_W / 2, 360));
        for (const std::string& name : kGuests) {
            engine::Node* child = engine::Node::create();
            child->setName(name);
            child->setScale(0.35f);
            modeLayer->addChild(child);
        }
        m_scene->addChild(modeLayer, 5);
        m_menu = RotateMenu::create(modeLayer);
        ASSERT_NE(m_menu, nullptr);
    }
    void TearDown() override {
        m_menu = nullptr;
        BeautyFixture::TearDown();
    }

    // The scene's part: every guest on its child of the placeholder, then into the ring.
    void addGuests() {
        engine::Node* placeholder = m_menu->getPlaceholder();
        ASSERT_NE(placeholder, nullptr);
        for (const std::string& name : kGuests) {
            Model* guest = Model::create(placeholder->getChildByName(name), name, true, false);
            ASSERT_NE(guest, nullptr) << name;
            m_menu->addMenuItem(guest);
        }
    }
    Model* guest(const std::string& name) const {
        for (engine::Node* item : m_menu->getItems())
            if (auto* model = dynamic_cast<Model*>(item); model && model->m_name == name) return model;
        return nullptr;
    }
    int frontZ() const {
        int z = -100000;
        for (engine::Node* item : m_menu->getItems()) z = std::max(z, item->getLocalZOrder());
        return z;
    }
    // A point of the guest where no guest drawn in front of it is.
    Vec2 freePointOf(Model* model) const {
        const engine::Rect r = model->getSelfRectInWorld();
        for (int j = 1; j < 10; ++j) {
            for (int i = 1; i < 10; ++i) {
                const Vec2 p(r.getMinX() + r.size.width * i / 10, r.getMinY() + r.size.height * j / 10);
                bool covered = false;
                for (engine::Node* item : m_menu->getItems()) {
                    auto* other = dynamic_cast<Model*>(item);
                    if (other != model && other->getLocalZOrder() >= model->getLocalZOrder() &&
                        other->getSelfRectInWorld().containsPoint(p))
                        covered = true;
                }
                if (!covered && p.x > 0 && p.x < WIN_W && p.y > 0 && p.y < WIN_H) return p;
            }
        }
        ADD_FAILURE() << "no free point on " << model->m_name;
        return r.origin;
    }

    RotateMenu* m_menu = nullptr;
};

// The placeholder outlives the frame's pool while the scene still builds guests on its children, and
// goes once the opening spin starts.
TEST_F(RotateMenuTest, PlaceholderHeldUntilTheGuestsAreIn) {
    EXPECT_EQ(m_menu->getParent(), m_scene);
    EXPECT_EQ(m_menu->getLocalZOrder(), 6);
    EXPECT_EQ(m_menu->getContentSize(), engine::Size(1600, 480));
    engine::Node* placeholder = m_menu->getPlaceholder();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->getParent(), nullptr);
    m_pool.clear();
    ASSERT_NE(placeholder->getChildByName("bella"), nullptr);
    addGuests();
    EXPECT_NEAR(m_menu->getUnitAngle(), kTwoPi / 7, 1e-6f);
    EXPECT_EQ(m_menu->getCurrentItem(), m_menu->getItems().front());
    // The front guest at 1.15 times its saved scale, the farthest at about 0.67 times.
    EXPECT_NEAR(guest("fguest_c")->getScale(), 1.15f * 0.35f, 1e-4f);
    EXPECT_NEAR(guest("fguest_b")->getScale(), (0.9f + 0.25f * std::cos(3 * kTwoPi / 7)) * 0.35f, 1e-4f);
    m_menu->playRotateAction();
    EXPECT_EQ(m_menu->getPlaceholder(), nullptr);
}

// The opening spin takes at least a second and ends with the first guest in front again; a tap during
// it does nothing. Then a tap on a guest at the back turns it to the front, plays "aniClick", stores
// its name and switches to the guest dress-up scene.
TEST_F(RotateMenuTest, TapTurnsAGuestToTheFront) {
    addGuests();
    m_menu->playRotateAction();
    Model* target = guest("mguest_a");  // index 4, at the back on the left
    ASSERT_NE(target, nullptr);

    step(10);
    EXPECT_FALSE(m_menu->isEnabled());
    const Vec2 early = freePointOf(target);
    tap(1, early.x, early.y);
    step();
    EXPECT_EQ(s_guestDressBuilds, 0);
    const float angleDuringSpin = m_menu->getAngle();
    EXPECT_NE(angleDuringSpin, 0.0f);

    const double spinStart = engine::Clock::microsecond() / 1e6;
    ASSERT_TRUE(stepUntil([&] { return m_menu->isEnabled(); }, 8.0f));
    EXPECT_GE(engine::Clock::microsecond() / 1e6 - spinStart, 0.8);
    EXPECT_EQ(m_menu->getItems().front()->getLocalZOrder(), frontZ());

    const Vec2 p = freePointOf(target);
    ASSERT_LT(target->getLocalZOrder(), frontZ());
    tap(1, p.x, p.y);
    step();
    EXPECT_FALSE(m_menu->isEnabled());
    ASSERT_TRUE(stepUntil([&] { return target->getLocalZOrder() == frontZ() && !m_menu->isScheduled(RotateMenu::TURN_KEY); }, 3.0f));
    EXPECT_NEAR(target->getPositionX(), 800, 1.0f);
    EXPECT_EQ(target->m_skeleton->getAnimationName(0), "aniClick");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(RotateMenu::SELECT_MODEL_KEY, ""), "");

    EXPECT_TRUE(stepUntil([&] { return !engine::UserDefault::getInstance()->getStringForKey(RotateMenu::SELECT_MODEL_KEY, "").empty(); }, 3.0f));
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(RotateMenu::SELECT_MODEL_KEY, ""), "mguest_a");
    EXPECT_TRUE(stepUntil([&] { return s_guestDressBuilds == 1; }, 6.0f));
}

// A drag turns the ring under the finger and snaps it to a whole step on release; a tap beside every
// guest leaves the carousel enabled.
TEST_F(RotateMenuTest, DragSnapsAndAMissedTapDoesNothing) {
    addGuests();
    m_menu->setEnabled(true, true);
    const float u = m_menu->getUnitAngle();
    // 0.4 steps to the right: 0.4 × half the width.
    const float dx = 0.4f * 800;
    began(1, 300, 590);
    for (int i = 1; i <= 10; ++i) {
        moved(1, 300 + dx * i / 10, 590);
        step();
    }
    EXPECT_NEAR(m_menu->getAngle(), 0.4f * u, 1e-3f);
    ended(1, 300 + dx, 590);
    EXPECT_NEAR(m_menu->getAngle(), u, 1e-4f);
    stepSeconds(0.7f);
    const auto place = RotateMenu::ringPlace(0, u, u, m_menu->getContentSize(), 0.35f);
    EXPECT_TRUE(m_menu->getItems().front()->getPosition().equals(place.position, 0.5f));

    tap(1, 40, 590);
    step();
    EXPECT_TRUE(m_menu->isEnabled());
    EXPECT_FALSE(m_menu->isScheduled(RotateMenu::TURN_KEY));
}

} // namespace
} // namespace beauty_test
