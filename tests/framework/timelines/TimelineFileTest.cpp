/*
 * Reads a timeline document from the resource folder and checks it twice: first as parsed frames,
 * then by playing it and looking at the nodes it moves. The fixture parses the document once and
 * builds m_timeline from it for the reading test. The playing tests hand the same scene object to
 * m_player, which works on its own timeline. The last test adds a nested layout written to a
 * temporary file, to follow an inner action from the outer timeline into the nested one.
 */
#include "tests/framework/timelines/TimelinesFixture.h"

#include "MVFramework/layout/timeline/KXInnerActionFrame.h"
#include "engine/storage/FileUtils.h"
#include "engine/timeline/AlphaFrame.h"
#include "engine/timeline/EventFrame.h"
#include "engine/timeline/PositionFrame.h"
#include "engine/timeline/TextureFrame.h"

#include <fstream>
#include <sstream>

using namespace timelines_test;

namespace {

// A file that cannot be opened yields an empty string and no error here, so a wrong name shows up
// only in the checks after parsing.
std::string readResource(const std::string& name) {
    std::ifstream in(std::string(RESOURCE_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goes through two nested objects, both keyed "Content", to the one holding "Animation",
// "AnimationList" and "ObjectData", as INNER shows.
const Json* sceneOf(const Json* document) {
    return KXJson::getObject(KXJson::getObject(document, "Content"), "Content");
}

// A nested layout whose timeline of 40 frames moves its child (tag 5) from x 0 to 30 in the range "part".
const char* INNER = R"({"Content":{"Content":{
  "Animation":{"Duration":40,"Timelines":[{"ActionTag":5,"Property":"Position",
    "Frames":[{"FrameIndex":0,"X":0},{"FrameIndex":30,"X":30}]}]},
  "AnimationList":[{"Name":"part","StartIndex":0,"EndIndex":30}],
  "ObjectData":{"ctype":"LayerObjectData","Name":"Inner","Children":[
    {"ctype":"LayerObjectData","Name":"box","ActionTag":5}]}}}})";

class TimelineFileTest : public TimelinesFixture {
protected:
    void SetUp() override {
        TimelinesFixture::SetUp();
        // The search paths belong to a shared instance, so they are saved before being replaced
        // and put back in TearDown. GoogleTest runs TearDown even when an ASSERT below ends SetUp
        // early.
        m_paths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({RESOURCE_DIR});
        m_document = parse(readResource("game/json/timeline_test_v2.json"));
        ASSERT_NE(m_document, nullptr);
        m_timeline = KXActionTimeline::createActionTimeline(sceneOf(m_document.get()));
        ASSERT_NE(m_timeline, nullptr);
    }

    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths(m_paths);
        TimelinesFixture::TearDown();
    }

    engine::Timeline* timeline(std::size_t index) const { return m_timeline->getTimelines().at(index); }
    // Gives null when the frame is of another kind, so callers assert the result before using it.
    // The first argument picks the timeline, the second the frame within it.
    template <typename F> F* frame(std::size_t line, std::size_t index) const {
        return dynamic_cast<F*>(timeline(line)->getFrames().at(index));
    }

    std::unique_ptr<Json> m_document;
    KXActionTimeline* m_timeline = nullptr;
    std::vector<std::string> m_paths;
};

} // namespace

TEST_F(TimelineFileTest, ReadsEveryFrameKind) {
    ASSERT_EQ(m_timeline->getTimelines().size(), 12u);
    EXPECT_EQ(m_timeline->getDuration(), 60);
    ASSERT_EQ(m_timeline->getAnimationInfos().size(), 2u);
    EXPECT_EQ(m_timeline->getAnimationInfos()[1].name, "out");
    EXPECT_EQ(m_timeline->getAnimationInfos()[1].startIndex, 30);

    auto* position = frame<engine::PositionFrame>(1, 0);
    ASSERT_NE(position, nullptr);
    // The x of the first key is a float, so it is compared with float tolerance.
    EXPECT_FLOAT_EQ(position->getPosition().x, 10.12f);  // cut to two decimals
    EXPECT_TRUE(position->isTween());

    // easing points beside "EasingData" are read, those inside it are not
    auto* alpha = frame<engine::AlphaFrame>(7, 0);
    ASSERT_NE(alpha, nullptr);
    // The two alpha-like cases differ in where the easing points sit: this one keeps its four
    // numbers, while timeline 8 gets its easing type but an empty list.
    EXPECT_EQ(alpha->getTweenType(), engine::tweenfunc::TweenType_e::QUAD_EASE_IN);
    EXPECT_EQ(alpha->getEasingParams(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(timeline(8)->getFrames().at(0)->getTweenType(), engine::tweenfunc::TweenType_e::SINE_EASE_OUT);
    EXPECT_TRUE(timeline(8)->getFrames().at(0)->getEasingParams().empty());

    // a sprite-frame picture is named by its path, a plain one by its full path
    auto* sheet = frame<engine::TextureFrame>(6, 0);
    auto* plain = frame<engine::TextureFrame>(6, 1);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(sheet->getTextureName(), "game/sample/star.png");
    EXPECT_NE(plain->getTextureName().find("/game/sample/heart.png"), std::string::npos);
    EXPECT_EQ(plain->getTextureName(),
              engine::FileUtils::getInstance()->fullPathForFilename("game/sample/heart.png"));

    auto* inner = frame<KXInnerActionFrame>(10, 0);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getInnerActionType(), engine::InnerActionFrame::NO_LOOP_ACTION_e);
    EXPECT_EQ(inner->getAnimationName(), "part");
    EXPECT_TRUE(inner->isEnterWithName());
    // The clone must carry the range name and the frame index as well. A copy that lost them would
    // play the wrong part or start at the wrong time.
    auto* innerCopy = dynamic_cast<KXInnerActionFrame*>(inner->clone());
    ASSERT_NE(innerCopy, nullptr);
    EXPECT_EQ(innerCopy->getAnimationName(), "part");
    EXPECT_EQ(innerCopy->getFrameIndex(), 50);

    // an unknown property keeps its tag and no frames
    EXPECT_EQ(timeline(11)->getActionTag(), 11);
    EXPECT_TRUE(timeline(11)->getFrames().empty());
}

TEST_F(TimelineFileTest, PlaysEveryKindOnSteppedFrames) {
    ASSERT_TRUE(m_player.load(m_layout, sceneOf(m_document.get())));
    // The node joins the layout after load, so it is the play, not the loading, that has to bind
    // the timelines to it.
    engine::Node* node = tagged(m_layout, 11);
    std::vector<std::pair<std::string, int>> events;
    // The callback receives the playing copy and installs the event handler on it. Each event is
    // stored with the copy's current frame, so the test can check when it fired as well as how
    // often.
    KXActionTimeline* copy = m_player.playAnimation("", true, false, nullptr, [&](KXActionTimeline* t) {
        t->setFrameEventCallFunc([&, t](engine::EventFrame* e) { events.emplace_back(e->getEvent(), t->getCurrentFrame()); });
    });
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getLocalZOrder(), 3);
    // The first step counts no time, so 31 steps show frame 30, halfway through the 60 frames.
    frames(31);  // frame 30
    EXPECT_FALSE(node->isVisible());
    // Halfway between the keys at 10.12 and 70.5: 10.12 + 60.38 / 2 = 40.31.
    EXPECT_NEAR(node->getPositionX(), 10.12f + (70.5f - 10.12f) / 2, 1e-3);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 45.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 22.5f);
    EXPECT_NEAR(node->getColor().g, 127, 1);
    EXPECT_NEAR(node->getOpacity(), 50, 1);  // quadratic ease-in halfway: a quarter of 200
    EXPECT_FLOAT_EQ(node->getAnchorPoint().x, 0.5f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (std::pair<std::string, int>("boom", 20)));
    // 31 + 20 = 51 steps in all, which is frame 50; ten more give 61 steps and the last frame, 60.
    frames(20);  // frame 50
    EXPECT_EQ(node->getLocalZOrder(), 7);
    frames(10);  // frame 60
    EXPECT_FLOAT_EQ(node->getPositionX(), 70.5f);
    EXPECT_EQ(node->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(node->getOpacity(), 200);
}

TEST_F(TimelineFileTest, InnerActionPlaysTheNestedRangeCutToTheOuterEnd) {
    std::string innerPath = writablePath() + "inner_timeline.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before create reads it.
    std::ofstream(innerPath, std::ios::binary) << INNER;
    KXLayerJson2x* nested = KXLayerJson2x::create(innerPath.c_str());
    ASSERT_NE(nested, nullptr);
    ASSERT_NE(nested->getActionTimeline(), nullptr);
    // The outer timeline finds the nested layout by this action tag, so it is set before the play
    // starts.
    nested->setAnimationActionTag(12);
    m_layout->addChild(nested);
    engine::Node* box = nested->getSubNode("box");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(m_player.load(m_layout, sceneOf(m_document.get())));
    m_player.playAllAnimation(true, false, nullptr, nullptr);
    frames(50);  // frame 49: not yet entered
    EXPECT_EQ(nested->getNumberOfRunningActions(), 0u);
    frames(1);  // frame 50
    EXPECT_EQ(nested->getNumberOfRunningActions(), 1u);
    // The box moves one unit per frame (0 to 30 over 30 frames), so six steps less the first give
    // x = 5.
    frames(6);  // the nested play shows frame 0 at once; its first step counts no time
    EXPECT_FLOAT_EQ(box->getPositionX(), 5.0f);
    // Uncut, the nested play would stand at frame 25 after 26 steps; x = 10 therefore proves the
    // cut.
    frames(20);  // the nested play stops at 10 = 60 - 50, not at 30
    EXPECT_FLOAT_EQ(box->getPositionX(), 10.0f);
    EXPECT_EQ(nested->getNumberOfRunningActions(), 0u);
    // the nested layout's stored timeline is only copied
    EXPECT_EQ(nested->getActionTimeline()->getCurrentFrame(), 0);
}
