/*
 * Checks the helpers in GameUtils and PUtils that deal with pictures: blank tests on pixels,
 * cloned and copied labels, replaced slot pictures, the black shader program and the effect
 * particles. The pixel tests run on images built in memory, while the others load fonts, pictures,
 * skeletons and shaders through the engine. The two drawing cases set the frame size, begin a
 * frame, visit a node tree and capture the result, then judge the captured pixels instead of the
 * nodes' own values. The program cache, the file search paths and the default particle seed are
 * engine-wide state that some cases change.
 */
#include "game/common/helpers/GameUtils.h"
#include "game/common/helpers/PUtils.h"
#include "tests/game/common/EffectsFixture.h"

#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/image/Image.h"
#include "engine/label/Label.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game_common_test {
namespace {

using testing_support::ImageCompare;

class EffectsPictures : public EffectsFixture {
protected:
    // A key without a row gives an empty text instead of a failure, so a comparison with this
    // result does not by itself show that the table was loaded.
    static std::string message(const std::string& key) {
        const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::row(key);
        return row ? row->text : std::string();
    }
    // Colour, horizontal scale and skew are all set to unusual values, so a clone that fails to
    // take one of them over shows up in the comparisons.
    static engine::Label* sourceLabel() {
        engine::Label* label = engine::Label::createWithTTF("Well done", "fonts/system.ttf", 30);
        label->setTextColor(engine::Color4B(40, 90, 200, 255));
        label->setScaleX(1.5f);
        label->setRotationSkewX(10);
        return label;
    }
};

// 100 × 100 pictures: the row of a point is height - y cut to a whole number, counted from the first row
// of the data.
TEST_F(EffectsPictures, ABlankPointIsOnTheBorderOrDark) {
    // fillRect takes data rows, the lookup takes points. Row 60 is therefore reached with y = 40
    // (100 - 40 = 60), and also with y = 39.5, because 60.5 is cut to 60.
    engine::Image* image = ImageCompare::solid(100, 100, engine::Color4B(200, 40, 40, 255));
    ImageCompare::fillRect(*image, 10, 60, 1, 1, engine::Color4B(0, 0, 0, 255));     // black, opaque
    ImageCompare::fillRect(*image, 20, 60, 1, 1, engine::Color4B(10, 10, 10, 255));  // just dark enough
    // The limit of 10 holds for a single channel, not for the sum: this pixel adds up to 11 and is
    // not dark, while the one before adds up to 30 and is.
    ImageCompare::fillRect(*image, 30, 60, 1, 1, engine::Color4B(11, 0, 0, 255));    // a little red
    // Alpha is 0 here, yet the point at (40, 40) is expected not to be blank: this lookup goes by
    // colour, unlike the share test below, which goes by alpha.
    ImageCompare::fillRect(*image, 40, 60, 1, 1, engine::Color4B(200, 40, 40, 0));   // coloured, transparent
    // The border means the coordinates 0 and 100 and whatever lies beyond them, not the outermost
    // pixels. (0.5, 0.5) gives column 0 and row 99 and (99.5, 99.5) gives column 99 and row 0;
    // both are ordinary red pixels.
    const struct {
        float x, y;
        bool blank;
    } rows[] = {{0, 50, true},      {50, 100, true},    {100, 50, true},  {50, 0, true},  {-3, 50, true},
                {50, 50, false},    {10.5f, 40, true},  {20, 39.5f, true}, {30, 40, false}, {40, 40, false},
                {0.5f, 0.5f, false}, {99.5f, 99.5f, false}};
    for (const auto& row : rows)
        EXPECT_EQ(PUtils::getPointImageIsTransparent(image, engine::Vec2(row.x, row.y)), row.blank)
            << row.x << ", " << row.y;
    // Without an image the answer is the same as for a border point: blank.
    EXPECT_TRUE(PUtils::getPointImageIsTransparent(nullptr, engine::Vec2(5, 5)));
}

TEST_F(EffectsPictures, TheBlankShareSamplesEveryFourthPixelOfEveryFourthRow) {
    engine::Image* image = ImageCompare::solid(10, 10, engine::Color4B(255, 255, 255, 255));
    // Samples are columns and rows 0, 4 and 8: three of the nine are made blank, the rest stay.
    ImageCompare::fillRect(*image, 0, 0, 1, 1, engine::Color4B(0, 0, 0, 30));
    // White with alpha 0 counts as blank, so the colour has no say in the share.
    ImageCompare::fillRect(*image, 4, 8, 1, 1, engine::Color4B(255, 255, 255, 0));
    ImageCompare::fillRect(*image, 8, 4, 1, 1, engine::Color4B(0, 0, 0, 0));
    ImageCompare::fillRect(*image, 1, 1, 3, 3, engine::Color4B(0, 0, 0, 0)); // between samples
    // Alpha 31 is just over the limit and alpha 30 at (0, 0) is just within it. This black pixel
    // therefore stays out of the count, which leaves 3 of 9 samples instead of 4.
    ImageCompare::fillRect(*image, 8, 8, 1, 1, engine::Color4B(0, 0, 0, 31));
    EXPECT_FLOAT_EQ(PUtils::getImgBlankspace(image), 1.0f / 3.0f);
    // A 3 × 5 picture has two samples, column 0 in rows 0 and 4. Both are blank and the share is 2
    // / 2 = 1, so the divisor has to be the number of samples taken; 15 pixels divided by 16 would
    // give another result.
    EXPECT_FLOAT_EQ(PUtils::getImgBlankspace(ImageCompare::solid(3, 5, engine::Color4B(0, 0, 0, 0))), 1.0f);
    // With no samples the division must be left out: 0 / 0 would give NaN, which fails this
    // comparison.
    EXPECT_EQ(PUtils::getImgBlankspace(engine::Image::create()), 0.0f); // no pixels at all
    EXPECT_EQ(PUtils::getImgBlankspace(nullptr), 0.0f);
}

TEST_F(EffectsPictures, ClonedLabelsTakeTheOutlineOfTheirRatingWord) {
    engine::Label* source = sourceLabel();
    ASSERT_NE(source, nullptr);
    // "fine" stands for a word without a text of its own: the clone keeps the source's text and
    // gets an outline of 4. The other three take both text and outline from their word.
    const struct {
        const char* word;
        int outline;
        bool fromTable;
    } rows[] = {{"perfect", 8, true}, {"great", 6, true}, {"good", 5, true}, {"fine", 4, false}};
    for (const auto& row : rows) {
        // The last argument switches the rating word on. The text is then looked up under
        // "common:" and the word, for example "common:great".
        engine::Label* clone = GameUtils::cloneTTFLabel(source, row.word, true);
        ASSERT_NE(clone, nullptr) << row.word;
        EXPECT_EQ(clone->getOutlineSize(), row.outline) << row.word;
        // The outline is white for each of the words; only its width differs.
        EXPECT_EQ(clone->getEffectColor(), engine::Color4B(255, 255, 255, 255));
        EXPECT_EQ(clone->getString(), row.fromTable ? message(std::string("common:") + row.word) : "Well done");
        EXPECT_EQ(clone->getTextColor(), source->getTextColor());
        EXPECT_FLOAT_EQ(clone->getScaleX(), 1.5f);
        EXPECT_FLOAT_EQ(clone->getRotationSkewX(), 10.0f);
        // The clone is not attached to a node, so the caller has to add it to a tree before it can
        // be drawn.
        EXPECT_EQ(clone->getParent(), nullptr);
    }
    // Guards the comparisons above: if the row were missing, message() would return an empty text
    // and a clone without text could still match.
    EXPECT_NE(message("common:great"), "");
    // Without the table: the source's text and outline.
    engine::Label* plain = GameUtils::cloneTTFLabel(source, "great", false);
    EXPECT_EQ(plain->getString(), "Well done");
    // The word "great" would bring an outline of 6; with the switch off the width has to be that
    // of the source.
    EXPECT_EQ(plain->getOutlineSize(), source->getOutlineSize());
}

TEST_F(EffectsPictures, LabelTextsComeFromTheMessageTable) {
    engine::Label* label = engine::Label::create();
    GameUtils::setLableString(label, "common:good");
    EXPECT_EQ(label->getString(), message("common:good"));
    // An unknown key must leave the old text standing, so the label still shows the text of
    // "common:good".
    GameUtils::setLableString(label, "common:no such key");
    EXPECT_EQ(label->getString(), message("common:good"));
    const std::string font = label->getSystemFontName();
    GameUtils::setLabelTxt(label, "");
    EXPECT_EQ(label->getSystemFontName(), font);
    EXPECT_EQ(label->getString(), message("common:good"));

    // Copying takes only a label child.
    engine::Node* from = engine::Node::create();
    engine::Node* to = engine::Node::create();
    engine::Label* named = sourceLabel();
    named->setPosition(30, 40);
    // The name is what copyLabel searches for, and the order 3 is checked again on the copy.
    from->addChild(named, 3, std::string("score"));
    // A child that is found by name but is not a label, to go with the name that is not found at
    // all.
    from->addChild(KXSprite::create(), 0, std::string("picture"));
    // Neither call may add anything to the target: the first name belongs to a sprite, the second
    // to no child.
    GameUtils::copyLabel(from, to, "picture", engine::Color3B::RED);
    GameUtils::copyLabel(from, to, "missing", engine::Color3B::RED);
    EXPECT_EQ(to->getChildrenCount(), 0u);
    GameUtils::copyLabel(from, to, "score", engine::Color3B::RED);
    // The copy is found under the same name as its source, so the name is copied along with text,
    // type, position and order.
    auto* copy = dynamic_cast<engine::Label*>(to->getChildByName("score"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getString(), "Well done");
    EXPECT_EQ(copy->getLabelType(), engine::Label::LabelType_e::TTF);
    EXPECT_EQ(copy->getPosition(), engine::Vec2(30, 40));
    EXPECT_EQ(copy->getLocalZOrder(), 3);
    // The colour is the one value that comes from the call instead of from the source label.
    EXPECT_EQ(copy->getColor(), engine::Color3B::RED);
}

TEST_F(EffectsPictures, SlotPicturesNeedTheSlotAndItsSetupAttachment) {
    KXSkeletonAnimation* dorra = KXSkeletonAnimation::createWithFile("game/skeleton/p001/dorra");
    ASSERT_NE(dorra, nullptr);
    testing_support::LogCapture log;
    // An unknown slot fails first and is logged with the slot's name. A slot that fails at the
    // attachment, as "wand" does next, is logged with a different text, so the log tells the two
    // cases apart.
    EXPECT_FALSE(GameUtils::setSlotTexture(dorra, "nothing", "particles/star.png"));
    EXPECT_TRUE(log.contains("slot: [nothing]"));
    EXPECT_FALSE(GameUtils::setSlotTexture(dorra, "wand", "particles/star.png"));
    EXPECT_TRUE(log.contains("spRegionAttachment : [wand]"));
    // The failed calls must not leave a half-made replacement behind.
    EXPECT_EQ(dorra->getReplacedAttachmentCount(), 0u);
    EXPECT_TRUE(GameUtils::setSlotTexture(dorra, "hath", "particles/star.png"));
    EXPECT_TRUE(GameUtils::setSlotTexture(dorra, "hath", "particles/heart.png"));
    // The second picture takes the place of the first in the same slot, so the count stays at 1
    // instead of growing with each call.
    EXPECT_EQ(dorra->getReplacedAttachmentCount(), 1u);
}

TEST_F(EffectsPictures, TheBlackProgramIsBuiltOnceAndABrokenOneChangesNothing) {
    KXSprite* first = KXSprite::create("particles/heart.png", true);
    KXSprite* second = KXSprite::create("particles/star.png", true);
    ASSERT_NE(first, nullptr);
    // The helper returns the sprite it was given, not a new one, and sets the second argument as
    // its opacity.
    EXPECT_EQ(GameUtils::changeSpriteToBlack(first, 128), first);
    EXPECT_EQ(first->getOpacity(), 128);
    // The shader's path is also its key in the cache. Code that wants the program again, or wants
    // to drop it, has to use exactly this text.
    engine::GLProgram* cached = engine::GLProgramCache::getInstance()->getGLProgram("shader/black.fsh");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(first->getGLProgram(), cached);
    GameUtils::changeSpriteToBlack(second, 255);
    // Both sprites hold the same program object, so a change to it, such as a uniform, would reach
    // both.
    EXPECT_EQ(second->getGLProgram(), cached);
    EXPECT_EQ(engine::GLProgramCache::getInstance()->getGLProgram("shader/black.fsh"), cached);

    // A shader file that does not compile, ahead on the search path.
    engine::GLProgramCache::getInstance()->removeGLProgram("shader/black.fsh");
    // The good program has just been taken out of the cache, so the next call must build it from
    // the file again. The folder put at the front of the search paths makes it find the broken
    // file first.
    const std::string broken = tempPath("broken/");
    std::filesystem::create_directories(broken + "shader");
    // The unnamed stream ends with this statement, which flushes and closes the file before the
    // engine reads it.
    std::ofstream(broken + "shader/black.fsh") << "void main() { this is not GLSL }\n";
    auto paths = files()->getSearchPaths();
    paths.insert(paths.begin(), broken);
    files()->setSearchPaths(paths);
    // Drops remembered file lookups, so that "shader/black.fsh" is resolved again through the new
    // order of paths.
    files()->purgeCachedEntries();
    KXSprite* third = KXSprite::create("particles/dot.png", true);
    engine::GLProgram* before = third->getGLProgram();
    testing_support::LogCapture log;
    GameUtils::changeSpriteToBlack(third, 200);
    EXPECT_EQ(third->getGLProgram(), before);
    // The opacity is applied even though the program could not be built, so the sprite ends up
    // faded but not black.
    EXPECT_EQ(third->getOpacity(), 200);
    // A failed build leaves no entry in the cache, so a null or broken program is not handed to
    // later sprites.
    EXPECT_EQ(engine::GLProgramCache::getInstance()->getGLProgram("shader/black.fsh"), nullptr);
}

// The picture is kept under build/screenshots/ for looking at.
TEST_F(EffectsPictures, AnOutlinedLabelAndABlackSilhouetteDraw) {
    setFrameSize(320, 160);
    engine::Node* root = engine::Node::create();
    engine::Label* source = engine::Label::createWithTTF("Great", "fonts/system.ttf", 44);
    source->setTextColor(engine::Color4B(255, 120, 170, 255));
    // The word is switched off here, so the clone keeps the text "Great" and its outline has to be
    // set by hand in the next step.
    engine::Label* outlined = GameUtils::cloneTTFLabel(source, "perfect", false);
    outlined->enableOutline(engine::Color4B(255, 255, 255, 255), GameUtils::getOutlineWidth("perfect"));
    outlined->setPosition(90, 80);
    root->addChild(outlined);
    // The same picture at the same scale without the black program. It shows that the dark pixels
    // further down come from the program and not from the picture.
    KXSprite* coloured = KXSprite::create("particles/heart.png", true);
    coloured->setScale(1.2f);
    coloured->setPosition(195, 80);
    root->addChild(coloured);
    KXSprite* black = KXSprite::create("particles/heart.png", true);
    black->setScale(1.2f);
    black->setPosition(275, 80);
    GameUtils::changeSpriteToBlack(black, 255);
    root->addChild(black);

    // In bytes the background is about (140, 191, 242). It is too bright to pass for the black
    // heart, its red is under 200 and it is not white, so it cannot satisfy the pixel checks by
    // itself.
    beginFrame(engine::Color4F(0.55f, 0.75f, 0.95f, 1));
    root->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
    engine::Image* frame = renderAndCapture();
    ASSERT_NE(frame, nullptr);
    const std::string folder = std::string(TEST_BINARY_DIR) + "/../screenshots";
    std::filesystem::create_directories(folder);
    frame->saveToFile(folder + "/outlined_label_black_tint.png", false);

    // The silhouette's middle is black, the coloured heart's is not; the label has white outline pixels.
    const engine::Color4B blackMiddle = ImageCompare::pixel(*frame, 275, 80);
    // y = 80 is the middle of a frame 160 high, so it names the same place whether rows are
    // counted from the top or from the bottom.
    EXPECT_LE(blackMiddle.r + blackMiddle.g + blackMiddle.b, 30);
    const engine::Color4B heartMiddle = ImageCompare::pixel(*frame, 195, 80);
    EXPECT_GT(heartMiddle.r, 200);
    int white = 0;
    // The searched area is centred on the label at (90, 80) and reaches 80 pixels to either side
    // and 40 up and down.
    for (int y = 40; y < 120; ++y)
        for (int x = 10; x < 170; ++x) {
            const engine::Color4B p = ImageCompare::pixel(*frame, x, y);
            // The letters are pink with a green value of 120, so they fail this test and it is the
            // outline that is counted.
            white += p.r > 240 && p.g > 240 && p.b > 240 ? 1 : 0;
        }
    EXPECT_GT(white, 200);
}

// The decoration bursts (hearts, stars, sparkles) and the step hint a moment after they start, side by side;
// kept under build/screenshots/ for looking at.
TEST_F(EffectsPictures, TheEffectParticlesDrawTheirPictures) {
    setFrameSize(480, 160);
    // A fixed seed, set before the systems are made, gives the same particles on each run, so the
    // limits on pixel counts stay meaningful.
    engine::ParticleSystem::setDefaultRandomSeed(7);
    // Within this case the array hides the fixture's files() accessor.
    const char* files[] = {"particles/deco001.plist", "particles/deco002.plist", "particles/deco003.plist",
                           "particles/step04.plist"};
    std::vector<engine::ParticleSystemQuad*> systems;
    for (int i = 0; i < 4; ++i) {
        engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(files[i]);
        ASSERT_NE(system, nullptr) << files[i];
        // Each system sits in the middle of its own column of 120 pixels: x = 60, 180, 300 and 420
        // in a frame 480 wide.
        system->setPosition(60.0f + 120.0f * static_cast<float>(i), 80);
        system->setScale(0.5f);
        systems.push_back(system);
    }
    // The systems are not in a tree yet, so they are stepped by hand: 18 steps of 1/60 s bring
    // them to 0.3 s, when particles must be alive.
    for (int frame = 0; frame < 18; ++frame)
        for (auto* system : systems) system->update(1.0f / 60.0f);
    // The background's red is 0.2 × 255 = 51, well under the 120 that counts as lit below.
    beginFrame(engine::Color4F(0.2f, 0.2f, 0.35f, 1));
    engine::Node* root = engine::Node::create();
    for (auto* system : systems) root->addChild(system);
    root->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
    engine::Image* frame = renderAndCapture();
    ASSERT_NE(frame, nullptr);
    const std::string folder = std::string(TEST_BINARY_DIR) + "/../screenshots";
    std::filesystem::create_directories(folder);
    frame->saveToFile(folder + "/effect_particles.png", false);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(systems[static_cast<std::size_t>(i)]->getParticleCount(), 0) << files[i];
        int lit = 0;
        // Only the system's own column is counted, for example x from 240 to 359 for i = 2, so a
        // system that draws nothing is not hidden by pixels in the other columns.
        for (int y = 0; y < 160; ++y)
            for (int x = 120 * i; x < 120 * (i + 1); ++x) lit += ImageCompare::pixel(*frame, x, y).r > 120 ? 1 : 0;
        EXPECT_GT(lit, 100) << files[i];
    }
}

} // namespace
} // namespace game_common_test
