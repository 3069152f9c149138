// The talk before a mini-game: the alternation of its two talks, the turn timeline on the virtual clock,
// skip, home and the pet path, and a picture of a talk in its middle.

#include "game/widgets/NpcTalking.h"

#include "game/common/Common.h"
#include "game/common/hints/HintState.h"
#include "game/config/AnimeTemplate.h"
#include "game/config/ModelConfig.h"
#include "game/widgets/Model.h"
#include "tests/game/widgets/DialogWidgetFixture.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/image/Image.h"
#include "engine/skeleton/animation/TrackEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace widgets_dialogs_test {
namespace {

class NpcTalkingTest : public DialogWidgetFixture {
protected:
    void SetUp() override {
        DialogWidgetFixture::SetUp();
        if (HasFatalFailure()) return;
        resetHintState();
        m_layout = KXLayerJson::create("game/json/hub_standin.json");
        ASSERT_NE(m_layout, nullptr);
        m_layout->setIgnoreAnchorPointForPosition(false);
        m_layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_layout->setPosition(WIN_W / 2, WIN_H / 2);
        m_scene->addChild(m_layout);
    }
    void TearDown() override {
        m_kept.clear();
        resetHintState();
        DialogWidgetFixture::TearDown();
    }

    // The first talk of game 1 ("p001_1": dorra 2 s, then tovi 2.5 s), or the talk the key names.
    NpcTalking* showTalk(int index = 1) {
        hintState().m_talkIndexByGame["p001"] = index;
        NpcTalking* talk = NpcTalking::show(m_layout, GameNumber_PrincessDress, [this] { ++m_ended; });
        EXPECT_NE(talk, nullptr);
        m_kept.emplace_back(talk);
        return talk;
    }
    static const ConParam* record(const std::string& key) {
        auto it = Common::sound.getConParams().find(key);
        return it == Common::sound.getConParams().end() ? nullptr : it->second.get();
    }
    static bool stopped(const std::string& key) {
        const ConParam* r = record(key);
        return r && r->state == ConParam::State_Done && !r->paused && !KXUtils::isEffectPlaying(r->effectId);
    }
    static std::string track(Model* model, int n) { return model->m_skeleton->getPlayingAnimationName(n); }
    // Steps to `seconds` after the show.
    void stepTo(float seconds) { stepSeconds(seconds - static_cast<float>(now() - m_start)); }
    void markStart() { m_start = now(); }

    KXLayerJson* m_layout = nullptr;
    // Talks stay readable after they have removed themselves.
    std::vector<engine::RefPtr<NpcTalking>> m_kept;
    int m_ended = 0;
    double m_start = 0;
};

// The first talk of a game is drawn from the generator; every talk that leaves the scene, however it
// ended, moves the game on to its other talk.
TEST_F(NpcTalkingTest, TalksOfAGameAlternateFromARandomFirstOne) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        hintState().m_talkIndexByGame.clear();
        std::srand(seed);
        const int expected = 1 + std::rand() % 2;
        std::srand(seed);
        EXPECT_EQ(NpcTalking::getConfigKey(GameNumber_Nail), "p004_" + std::to_string(expected));
        EXPECT_EQ(NpcTalking::getConfigKey(GameNumber_Nail), "p004_" + std::to_string(expected)) << "asking again keeps it";
        NpcTalking::setNextTalkIndex("p004");
        EXPECT_EQ(NpcTalking::getTalkIndex("p004"), 3 - expected);
        NpcTalking::setNextTalkIndex("p004");
        EXPECT_EQ(NpcTalking::getTalkIndex("p004"), expected);
    }
    NpcTalking::setNextTalkIndex("p009");
    EXPECT_EQ(NpcTalking::getTalkIndex("p009"), 1) << "a game without an index starts at 1 when moved on";

    NpcTalking* talk = showTalk(2);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->getTalkKey(), "p001_2");
    EXPECT_EQ(talk->getParent(), m_scene);
    EXPECT_EQ(talk->getLocalZOrder(), 10000);
    EXPECT_EQ(NpcTalking::getTalkIndex("p001"), 2) << "the index moves only when the talk leaves";
    talk->skipTalking(nullptr, nullptr);
    stepSeconds(0.7f);
    EXPECT_EQ(talk->getParent(), nullptr);
    EXPECT_EQ(NpcTalking::getTalkIndex("p001"), 1);
    EXPECT_EQ(m_ended, 1);

    NpcTalking* home = NpcTalking::show(m_layout, GameNumber_PrincessDress, {});
    ASSERT_NE(home, nullptr);
    m_kept.emplace_back(home);
    EXPECT_EQ(home->getTalkKey(), "p001_1");
    home->backToMainScene(nullptr, nullptr);
    home->removeFromParent();
    EXPECT_EQ(NpcTalking::getTalkIndex("p001"), 2) << "leaving by home moves the index too";
}

// Buttons come in at 0.7 s and take taps from 1.0 s; turn 1 runs from 1.2 s for 2 s, turn 2 from 4.1 s
// for 2.5 s; the talk starts ending at 7.6 s and its callback runs 0.6 s later.
TEST_F(NpcTalkingTest, TheTurnsFollowTheTimelineOfTheTalkRow) {
    markStart();
    NpcTalking* talk = showTalk();
    ASSERT_NE(talk, nullptr);
    Model* left = talk->getLeftModel();
    Model* right = talk->getRightModel();
    ASSERT_TRUE(left && right && talk->getLeftBubble() && talk->getRightBubble());
    EXPECT_EQ(left->m_name, "dorra");
    EXPECT_EQ(right->m_name, "tovi");
    EXPECT_EQ(left->getOpacity(), 0);
    KXButton* skip = talk->getSkipButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->isEnabled());
    EXPECT_EQ(skip->getOpacity(), 0);
    EXPECT_EQ(talk->getLeftBubble()->getPlayingAnimationName(0), "aniStart");
    EXPECT_EQ(talk->getLeftBubble()->getCurrent(0)->getTimeScale(), 0.0f) << "the bubble is frozen";

    stepTo(0.3f);
    EXPECT_EQ(left->getOpacity(), 255) << "the speakers fade in over 0.2 s";
    stepTo(0.95f);
    EXPECT_FALSE(skip->isEnabled()) << "no taps before 1.0 s";
    EXPECT_GT(skip->getOpacity(), 0);
    stepTo(1.05f);
    EXPECT_TRUE(skip->isEnabled());
    EXPECT_TRUE(talk->getHomeButton()->isEnabled());

    stepTo(1.15f);
    EXPECT_EQ(record("P001:001"), nullptr);
    stepTo(1.25f);
    EXPECT_NE(record("P001:001"), nullptr) << "turn 1 starts at 1.2 s";
    EXPECT_EQ(talk->getCurrentTurn(), 1);
    EXPECT_EQ(left->m_skeleton->getAnimationName(0), "aniWow");
    EXPECT_EQ(track(left, 1), "aniTalk");
    EXPECT_EQ(talk->getLeftBubble()->getPlayingAnimationName(0), "aniStart");
    const float opening = 0.5f; // the bubble's "aniStart"
    stepTo(1.2f + opening + 0.05f);
    auto* icon = dynamic_cast<KXSprite*>(talk->getLeftBubble()->getUserRef());
    ASSERT_NE(icon, nullptr) << "the icon shows once the bubble has opened";
    EXPECT_EQ(icon->getSpriteFileName(), "game/01_common/animeicon/p001_001.png");
    EXPECT_EQ(icon->getPosition(), engine::Vec2(-81, 71)) << "the left bubble is mirrored";
    EXPECT_EQ(icon->getScaleX(), -1.0f);
    EXPECT_NE(record("Common:014"), nullptr);

    stepTo(3.15f);
    EXPECT_EQ(track(left, 1), "aniTalk");
    stepTo(3.25f);
    EXPECT_EQ(track(left, 1), "") << "the mouth stops at 3.2 s";
    EXPECT_EQ(talk->getLeftBubble()->getPlayingAnimationName(0), "aniEnd");

    stepTo(4.05f);
    EXPECT_EQ(record("P001:002"), nullptr);
    stepTo(4.15f);
    EXPECT_NE(record("P001:002"), nullptr) << "turn 2 starts 0.9 s after turn 1 ends";
    EXPECT_EQ(talk->getCurrentTurn(), 2);
    EXPECT_EQ(right->m_skeleton->getAnimationName(0), "aniSalute");
    EXPECT_EQ(track(right, 1), "aniTalk");

    stepTo(7.55f);
    EXPECT_FALSE(talk->isEnded());
    stepTo(7.65f);
    EXPECT_TRUE(talk->isEnded()) << "the talk ends 1.0 s after turn 2";
    stepTo(8.15f);
    EXPECT_EQ(m_ended, 0);
    stepTo(8.3f);
    EXPECT_EQ(m_ended, 1);
    EXPECT_EQ(talk->getParent(), nullptr);
}

// A tap on Skip during turn 1 stops both voices and turn 2, and the callback runs 0.6 s later, once
// however often Skip is pressed.
TEST_F(NpcTalkingTest, SkipStopsTheTurnsAndEndsOnce) {
    markStart();
    NpcTalking* talk = showTalk();
    ASSERT_NE(talk, nullptr);
    stepTo(1.5f);
    ASSERT_NE(record("P001:001"), nullptr);
    const engine::Vec2 at = talk->getSkipButton()->getParent()->convertToWorldSpace(talk->getSkipButton()->getPosition());
    tap(1, at.x, at.y);
    step();
    EXPECT_TRUE(talk->isEnded());
    EXPECT_NE(record("Common:button"), nullptr) << "a tap on the button sounds";
    EXPECT_TRUE(stopped("P001:001"));
    talk->skipTalking(nullptr, nullptr);
    markStart();
    stepTo(0.5f);
    EXPECT_EQ(m_ended, 0);
    stepTo(0.7f);
    EXPECT_EQ(m_ended, 1);
    stepSeconds(4.0f);
    EXPECT_EQ(m_ended, 1);
    EXPECT_EQ(record("P001:002"), nullptr) << "no turn 2";
    EXPECT_EQ(talk->getParent(), nullptr);
}

// Home stops the pending turns and the voices as Skip does, but runs no end callback.
TEST_F(NpcTalkingTest, HomeStopsTheTurnsWithoutTheEndCallback) {
    markStart();
    NpcTalking* talk = showTalk();
    ASSERT_NE(talk, nullptr);
    stepTo(1.5f);
    ASSERT_NE(record("P001:001"), nullptr);
    talk->backToMainScene(talk->getHomeButton(), nullptr);
    EXPECT_FALSE(talk->isEnabled());
    EXPECT_TRUE(stopped("P001:001"));
    stepTo(9.0f);
    EXPECT_EQ(record("P001:002"), nullptr) << "no turn starts during the switch";
    EXPECT_EQ(m_ended, 0);
}

// A pet speaker plays its animation and voice only: no mouth, its bubble stays frozen, and its turn
// leads on to turn 2 at the usual time.
TEST_F(NpcTalkingTest, APetSpeaksWithoutMouthOrBubble) {
    AnimeTemplate* row = ConfigDataTemplate<AnimeTemplate>::row("p001_1");
    ASSERT_NE(row, nullptr);
    struct Restore {
        AnimeTemplate* row;
        AnimeTemplate saved;
        ~Restore() { *row = saved; }
    } restore{row, *row};
    row->speaker1 = "pig";
    row->animation1 = "aniHappy";
    markStart();
    NpcTalking* talk = showTalk();
    ASSERT_NE(talk, nullptr);
    Model* pet = talk->getLeftModel();
    ASSERT_NE(pet, nullptr);
    EXPECT_TRUE(pet->isAnimal());
    stepTo(1.3f);
    EXPECT_EQ(pet->m_skeleton->getAnimationName(0), "aniHappy");
    EXPECT_NE(record("P001:001"), nullptr);
    EXPECT_EQ(track(pet, 1), "");
    stepTo(2.5f);
    KXSkeletonAnimation* bubble = talk->getLeftBubble();
    EXPECT_EQ(bubble->getUserRef(), nullptr);
    EXPECT_EQ(bubble->getCurrent(0)->getTimeScale(), 0.0f);
    stepTo(4.05f);
    EXPECT_EQ(record("P001:002"), nullptr);
    stepTo(4.15f);
    EXPECT_NE(record("P001:002"), nullptr);
    EXPECT_EQ(bubble->getPlayingAnimationName(0), "aniStart") << "no turn end for the pet";
}

// A game without talk rows gets a talk without speakers that ends on its own when turn 1 would start.
TEST_F(NpcTalkingTest, ATalkWithoutItsRowEndsWhereTurnOneWouldStart) {
    markStart();
    NpcTalking* talk = NpcTalking::show(m_layout, GameNumber_Hub, [this] { ++m_ended; });
    ASSERT_NE(talk, nullptr);
    m_kept.emplace_back(talk);
    EXPECT_EQ(talk->getLeftModel(), nullptr);
    stepTo(1.15f);
    EXPECT_FALSE(talk->isEnded());
    stepTo(2.0f);
    EXPECT_EQ(m_ended, 1);
}

// A picture of the talk in the middle of turn 1, over the blurred title world, written to
// build/screenshots/talk/.
TEST_F(NpcTalkingTest, PictureInTheMiddleOfATalk) {
    setFrameSize(static_cast<int>(WIN_W), static_cast<int>(WIN_H));
    director()->setDesignResolutionSize(WIN_W, WIN_H, engine::DesignResolution::Policy_e::NO_BORDER);
    director()->setRenderer(m_renderer.get());
    markStart();
    NpcTalking* talk = showTalk();
    director()->setRenderer(nullptr);
    ASSERT_NE(talk, nullptr);
    ASSERT_NE(talk->getBlurredBackground(), nullptr);
    m_layout->setVisible(false);
    stepTo(2.4f);

    beginFrame(engine::Color4F(0, 0, 0, 1));
    m_scene->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
    engine::RefPtr<engine::Image> frame(renderAndCapture());
    ASSERT_NE(frame, nullptr);
    const std::string folder = std::string(TEST_BINARY_DIR) + "/../screenshots/talk/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(frame->saveToFile(folder + "talk_turn1.png", false));

    // The blurred world fills the frame; the bubble's cloud is white around its picture.
    const engine::Color4B corner = testing_support::ImageCompare::pixel(*frame, 5, 760);
    EXPECT_GT(corner.r + corner.g + corner.b, 60);
    const engine::Vec2 cloud = talk->getLeftBubble()->convertToWorldSpace(engine::Vec2(-78 - 100, 76));
    const engine::Color4B white = testing_support::ImageCompare::pixel(
        *frame, static_cast<int>(cloud.x), static_cast<int>(WIN_H - cloud.y));
    EXPECT_GT(white.r, 230);
    EXPECT_GT(white.g, 230);
    EXPECT_GT(white.b, 230);
}

} // namespace
} // namespace widgets_dialogs_test
