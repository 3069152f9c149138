/*
 * Checks the play on the stage itself: building the scene, the progress bar and its rules, notes,
 * bubbles and bombs, the winning moment, the lesson and the photo. The tests mostly set a starting
 * point with setProgress, call a click handler on a note from addNote(), and read the scene's
 * counters. Progress rests at 5, rises by one for a note or a bubble, and wins at 105. Timed
 * effects such as strums, the lowered music and the lesson need frames, so these tests step the
 * clock between checks. Running actions are recognised by their tags, which shows whether the
 * spawner or the idle voice is active.
 */
#include "tests/game/scenes/music/MusicFixture.h"

#include "game/common/hints/MaskTeach.h"
#include "game/widgets/Model.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/ScrollLayer.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/ProgressTimer.h"

namespace music_test {
namespace {

using MusicStageTest = MusicFixture;

// Dorra is already in the list of models but stays hidden right after building. The bar starts
// empty.
TEST_F(MusicStageTest, SceneIsBuiltFromItsLayout) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getGameNumber(), GameNumber_MusicStage);
    ASSERT_NE(scene->getBgSprite(), nullptr);
    ASSERT_NE(scene->getProgressFill(), nullptr);
    EXPECT_FLOAT_EQ(scene->getProgressFill()->getPercentage(), 0);
    ASSERT_NE(scene->getDorra(), nullptr);
    EXPECT_FALSE(scene->getDorra()->isVisible());
    EXPECT_EQ(scene->getModels().size(), 1u);
}

// A note or bubble adds 1 and a bomb takes 2, never going below 5: from 7 a bomb gives 5, and from
// 5 it still gives 5. The fill is progress / 110 * 100, so 18 shows about 16.4 percent, except
// that the resting value 5 shows 0. The particle is visible from 7 upwards, so 6 has a fill but no
// particle.
TEST_F(MusicStageTest, ProgressRules) {
    enum Tap { Note, Bubble, Bomb };
    const struct {
        float before;
        Tap tap;
        float after;
        float fill;
        bool particle;
    } rows[] = {
        {8, Bomb, 6, 6.0f / 110 * 100, false}, {7, Bomb, 5, 0, false},   {5, Bomb, 5, 0, false},
        {20, Bomb, 18, 18.0f / 110 * 100, true}, {5, Note, 6, 6.0f / 110 * 100, false},
        {6, Note, 7, 7.0f / 110 * 100, true},   {10, Bubble, 11, 11.0f / 110 * 100, true},
        {103, Note, 104, 104.0f / 110 * 100, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.before << " tap " << row.tap);
        // A new scene for each row, so that no fill, particle or counter is carried over from the
        // row before.
        P006* scene = show();
        ASSERT_NE(scene, nullptr);
        scene->setProgress(row.before);
        KXSprite* note = addNote(row.tap == Bubble);
        if (row.tap == Note) scene->musicNoteClicked(note, nullptr);
        if (row.tap == Bubble) scene->musicBubbleClicked(note, nullptr);
        if (row.tap == Bomb) scene->musicBombClicked(note, nullptr);
        EXPECT_FLOAT_EQ(scene->getProgress(), row.after);
        EXPECT_NEAR(scene->getProgressFill()->getPercentage(), row.fill, 0.01);
        ASSERT_NE(scene->getProgressParticle(), nullptr);
        EXPECT_EQ(scene->getProgressParticle()->isVisible(), row.particle);
        // The highest row ends at 104, one short of the win, so none of these taps may light a
        // star.
        EXPECT_EQ(scene->getStarCount(), 0);
    }
}

// A bubble is worth two steps: popping it takes 10 to 11, and tapping the note it frees takes 11
// to 12. Only the freed note adds to the tap count.
TEST_F(MusicStageTest, BubbleLeavesATappableNoteWorthAnotherStep) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    scene->setProgress(10);
    KXSprite* bubble = addNote(true);
    engine::Node* inner = bubble->getChildByName("yinfu");
    scene->musicBubbleClicked(bubble, nullptr);
    EXPECT_FALSE(bubble->isVisible());
    // The inner note has moved from the bubble to the scene, so hiding the bubble does not hide
    // it.
    ASSERT_EQ(inner->getParent(), scene);
    // One frame passes before the freed note's click handler is looked for.
    step(1);
    auto* freed = dynamic_cast<KXBase*>(inner);
    ASSERT_NE(freed, nullptr);
    ASSERT_TRUE(freed->getOnClick());
    freed->getOnClick()(inner, nullptr);
    EXPECT_FLOAT_EQ(scene->getProgress(), 12);
    EXPECT_EQ(scene->getNoteTapCount(), 1);
}

// The voice comes on plain notes 12 and 24, hence two voices in all. Progress stays clear of the
// win: 10, plus 24 notes, plus the 4 bubbles popped at 5, 10, 15 and 20, makes 38.
TEST_F(MusicStageTest, EveryTwelfthPlainNoteSpeaksBeforeItsSound) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    scene->setProgress(10);
    int voices = 0;
    for (int i = 1; i <= 24; ++i) {
        SCOPED_TRACE(i);
        const int voiceBefore = lastId("P006:013");
        scene->musicNoteClicked(addNote(), nullptr);
        // On a voiced tap the note's sound comes after the voice, so enough frames must pass for
        // it to start. Otherwise the id read below would be an older note's, lower than the
        // voice's.
        step(60);
        const int voice = lastId("P006:013"), note = lastId("P006:008");
        ASSERT_GT(note, 0);
        EXPECT_EQ(voice != voiceBefore, i % 12 == 0);
        if (voice != voiceBefore) {
            ++voices;
            // Ids rise in the order sounds start, so a smaller id means an earlier sound.
            EXPECT_LT(voice, note) << "the voice comes before the note's sound";
        }
        // Bubbles do not count towards the voice.
        if (i % 5 == 0) {
            const int before = lastId("P006:013");
            scene->musicBubbleClicked(addNote(true), nullptr);
            EXPECT_EQ(lastId("P006:013"), before);
        }
    }
    EXPECT_EQ(voices, 2);
    EXPECT_EQ(scene->getNoteTapCount(), 24);
}

TEST_F(MusicStageTest, WinAtExactlyOneHundredFiveDucksTheMusic) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    // The game and the idle voice are both set going first; otherwise finding no action under
    // their tags after the win would prove nothing.
    scene->startMusicGame();
    scene->playWonderfulMusicAfter15();
    scene->setProgress(104);
    // Goes from 104 to 105, the first value that wins.
    scene->musicNoteClicked(addNote(), nullptr);
    EXPECT_FLOAT_EQ(scene->getProgress(), 105);
    EXPECT_EQ(scene->getStarCount(), 1);
    EXPECT_EQ(scene->getStarProgressBar()->getStarCount(), 1);
    EXPECT_EQ(scene->getActionByTag(P006::SPAWNER_TAG), nullptr);
    EXPECT_EQ(scene->getActionByTag(P006::IDLE_VOICE_TAG), nullptr);
    // Winning disables the scene at once, in the same call that stops the two actions and adds the
    // win node.
    EXPECT_FALSE(scene->isEnabled());
    ASSERT_NE(scene->getChildByName("p006_win"), nullptr);
    step(1);
    EXPECT_FLOAT_EQ(scene->getMusicVolume(), 0.4f);
    // The music is still at 0.4 after these 2.5 seconds and back at full within the next two
    // frames, which pins the end of the lowered stretch closely.
    stepSeconds(2.5f);
    EXPECT_FLOAT_EQ(scene->getMusicVolume(), 0.4f);
    step(2);
    EXPECT_FLOAT_EQ(scene->getMusicVolume(), 1.0f);
}

// Guards against notes that are never removed: 600 rounds of ten 0.1 second frames are ten minutes
// of play.
TEST_F(MusicStageTest, NotesLeaveTheSceneOverTenMinutesOfPlay) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    scene->startMusicGame();
    // Counted after the start, so the nodes of the scene itself do not count as growth.
    const int baseline = countNodes(scene);
    int most = 0;
    // Nothing reads the pictures of these frames.
    ASSERT_TRUE(sharedContext()->setFrameDrawn(false));
    for (int second = 0; second < 600; ++second) {
        step(10, 0.1f);
        // Tap some of the notes on screen, as a player would.
        if (second % 7 == 0) {
            for (engine::Node* child : scene->getChildren()) {
                // Only a visible, enabled child at the notes' depth that has a click handler is a
                // candidate.
                auto* note = dynamic_cast<KXBase*>(child);
                if (note && child->isVisible() && child->getLocalZOrder() == P006::NOTE_Z && note->isEnabled() &&
                    note->getOnClick()) {
                    note->getOnClick()(child, nullptr);
                    // Stopping after one tap is also needed for the loop itself: a popped bubble
                    // moves its inner note to the scene, which changes the children being walked
                    // through.
                    break;
                }
            }
        }
        // The peak is kept rather than the final count, so a pile-up that clears before the end is
        // still seen.
        most = std::max(most, countNodes(scene) - baseline);
    }
    EXPECT_LT(most, 150) << "nodes grow with the play";
    // Shows that the loop did hit notes, so the node limit was tested with taps and not just with
    // notes drifting by.
    EXPECT_GT(scene->getNoteTapCount(), 0);
}

TEST_F(MusicStageTest, StrummingSkipsACharacterAlreadyStrumming) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    KXSkeletonAnimation* skeleton = scene->getDorra()->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    // Either strum may come first, so its name is remembered and compared.
    scene->anyPlayMusic();
    const std::string first = skeleton->getPlayingAnimationName(0);
    EXPECT_TRUE(first == "aniGuitarclick001" || first == "aniGuitarclick002") << first;
    // No frame passes between these calls, so the first strum is still running and must be left
    // alone.
    for (int i = 0; i < 5; ++i) scene->anyPlayMusic();
    EXPECT_EQ(skeleton->getPlayingAnimationName(0), first);
    stepSeconds(1.0f);
    EXPECT_EQ(skeleton->getPlayingAnimationName(0), "aniGuitaridle");
}

// Follows the lesson in order: the note appears, waves past the middle and stops, the mask then
// takes touches, and one touch anywhere finishes it and starts the real game.
TEST_F(MusicStageTest, TutorialNoteStates) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    removeTalk(scene);
    scene->hintPlayGame();
    // Held, so that it can be read after the scene lets it go.
    engine::RefPtr<engine::Node> note = scene->getTutorialNote();
    ASSERT_NE(note.get(), nullptr);
    MaskTeach* mask = scene->getTeachMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(scene->isTutorialWatchStarted());
    stepSeconds(1.4f);
    EXPECT_TRUE(scene->isTutorialWatchStarted());
    // The note waves right until it passes the middle, then stops there.
    float x = note->getPositionX();
    // The middle is at 831.5. Watching for the spawner as well keeps the loop from running on if
    // the lesson has already ended.
    while (x <= 1663 / 2.0f && scene->getActionByTag(P006::SPAWNER_TAG) == nullptr) {
        step(1);
        // The position is read only while the wave runs, so x keeps the last value seen during the
        // movement.
        if (note->getActionByTag(P006::TUTORIAL_WAVE_TAG) == nullptr) break;
        x = note->getPositionX();
    }
    step(1);
    EXPECT_EQ(note->getActionByTag(P006::TUTORIAL_WAVE_TAG), nullptr);
    EXPECT_GT(note->getPositionX(), 1663 / 2.0f);
    // A touch before the note takes touches does not count.
    const int stars = scene->getStarCount();
    touch(200, 200);
    EXPECT_EQ(scene->getStarCount(), stars);
    EXPECT_FLOAT_EQ(scene->getProgress(), 5);
    // The mask becomes touchable a moment after the note has stopped; both its drawing and its
    // layer are checked before the touch is repeated.
    stepSeconds(1.2f);
    ASSERT_TRUE(mask->isRendering());
    ASSERT_TRUE(mask->getMaskLayer()->isEnabled());
    // Anywhere on the darkened screen counts once it does.
    touch(200, 200);
    step(2);
    EXPECT_EQ(scene->getStarCount(), stars + 1);
    // The tutorial note counts like a plain one, 5 to 6, which is still one short of showing the
    // particle.
    EXPECT_FLOAT_EQ(scene->getProgress(), 6);
    EXPECT_NEAR(scene->getProgressFill()->getPercentage(), 6.0f / 110 * 100, 0.01);
    EXPECT_FALSE(scene->getProgressParticle()->isVisible());
    EXPECT_NE(scene->getActionByTag(P006::SPAWNER_TAG), nullptr);
    EXPECT_NE(scene->getActionByTag(P006::IDLE_VOICE_TAG), nullptr);
    // The scene has already let go of the note, but the note stays in the tree for up to about two
    // more seconds.
    EXPECT_EQ(scene->getTutorialNote(), nullptr);
    stepSeconds(2.1f);
    EXPECT_EQ(note->getParent(), nullptr);
}

// The two stars have separate sources: choosing a guitar gives the first, and reaching 105 gives
// the second. The bar and the scene's own count must agree.
TEST_F(MusicStageTest, StarsLightOnTheStarBar) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    removeTalk(scene);
    scene->beginGame();
    scene->chooseGuitar(2);
    EXPECT_EQ(scene->getStarProgressBar()->getStarCount(), 1);
    scene->setProgress(104);
    scene->musicNoteClicked(addNote(), nullptr);
    EXPECT_EQ(scene->getStarProgressBar()->getStarCount(), 2);
    EXPECT_EQ(scene->getStarCount(), 2);
}

// The photo leaves both pickers out and gives them back as they were when it closes.
TEST_F(MusicStageTest, PhotoHidesThePickersAndClosingBringsThemBack) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getGuitarPicker(), nullptr);
    ASSERT_NE(scene->getThingPicker(), nullptr);
    // The pickers start in opposite states, so simply showing both or hiding both on closing would
    // fail.
    scene->getGuitarPicker()->setVisible(false);
    scene->getThingPicker()->setVisible(true);
    scene->onSnapshotBefore();
    EXPECT_FALSE(scene->getGuitarPicker()->isVisible());
    EXPECT_FALSE(scene->getThingPicker()->isVisible());
    scene->onSnapshotAfter();
    scene->onSnapshotClosed();
    EXPECT_FALSE(scene->getGuitarPicker()->isVisible());
    EXPECT_TRUE(scene->getThingPicker()->isVisible());
}

// The point a script taps: a note well inside the stage, never one under a bomb, never off to the side.
TEST_F(MusicStageTest, ScriptNoteIsOneAPlayerWouldTap) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    // With no note in play the answer is the word none, the same as when a note exists but should
    // not be tapped.
    EXPECT_EQ(scene->scriptValue("note"), "none");
    KXSprite* note = addNote();
    note->setName("yinfu_single");
    // The answer is x and y with a space between, here the place where addNote() puts its sprites.
    EXPECT_EQ(scene->scriptValue("note"), "600 400");
    note->setPosition(engine::Vec2(100, 400));
    EXPECT_EQ(scene->scriptValue("note"), "none");
    note->setPosition(engine::Vec2(600, 400));
    // addNote() uses one fixed point, so this bomb lies exactly over the note.
    KXSprite* bomb = addNote();
    bomb->setName("MVSpine_boom");
    EXPECT_EQ(scene->scriptValue("note"), "none");
    // The bomb is hidden before the note is disabled, so the last answer can only be due to the
    // disabled note.
    bomb->setVisible(false);
    note->setEnabled(false, true);
    EXPECT_EQ(scene->scriptValue("note"), "none");
}

// The button acts by how often it was pressed: the first press brings no tutorial note, and the
// second creates it and disables Dorra. A third is still counted but must leave the same note in
// place and not start a second lesson.
TEST_F(MusicStageTest, SecondPressStartsTheLessonAndLaterPressesChangeNothing) {
    P006* scene = show();
    ASSERT_NE(scene, nullptr);
    scene->onNextButtonClick(nullptr, nullptr);
    EXPECT_EQ(scene->getTutorialNote(), nullptr);
    scene->onNextButtonClick(nullptr, nullptr);
    engine::Node* note = scene->getTutorialNote();
    EXPECT_NE(note, nullptr);
    EXPECT_FALSE(scene->getDorra()->isEnabled());
    scene->onNextButtonClick(nullptr, nullptr);
    EXPECT_EQ(scene->getTutorialNote(), note);
    EXPECT_EQ(scene->getNextCount(), 3);
}

} // namespace
} // namespace music_test
