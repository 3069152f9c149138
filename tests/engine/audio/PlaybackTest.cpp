/*
 * Follows sounds from play to their end by stepping the engine's clock with update, so no real
 * time has to pass. Each sound is addressed by the id that play returned; once it ends or is
 * stopped, the same id reports UNKNOWN. Finish callbacks run only for sounds that reach their
 * natural end, and from inside update. The group operations on pausing, stopping and uncaching are
 * checked by looking at which ids keep playing.
 */
#include "AudioTest.h"

#include <set>
#include <thread>

namespace {

using PlaybackTest = AudioTest;

TEST_F(PlaybackTest, IdsStartAtOneAndPauseResumeStopMoveTheState) {
    const int id = m_audio->play(shortTone());
    EXPECT_EQ(id, 1);
    EXPECT_EQ(m_audio->play(shortTone()), 2);
    EXPECT_EQ(m_audio->getState(id), State::PLAYING);

    step(0.1);
    m_audio->pause(id);
    EXPECT_EQ(m_audio->getState(id), State::PAUSED);
    const double pausedAt = m_audio->getCurrentTime(id);
    EXPECT_NEAR(pausedAt, 0.1, 0.02);
    step(2.0); // paused time does not count
    EXPECT_EQ(m_audio->getState(id), State::PAUSED);
    EXPECT_DOUBLE_EQ(m_audio->getCurrentTime(id), pausedAt);

    m_audio->resume(id);
    // Resuming a sound that already plays changes nothing; the time measured below would show a
    // restart or a double count.
    m_audio->resume(id);
    EXPECT_EQ(m_audio->getState(id), State::PLAYING);
    step(0.1);
    // 0.1 s before the pause and 0.1 s after it; the two seconds in between are missing.
    EXPECT_NEAR(m_audio->getCurrentTime(id), 0.2, 0.02);

    m_audio->stop(id);
    EXPECT_EQ(m_audio->getState(id), State::UNKNOWN);
    // Time and duration of an id that is gone are both -1, which no real position can be.
    EXPECT_DOUBLE_EQ(m_audio->getCurrentTime(id), -1.0);
    EXPECT_DOUBLE_EQ(m_audio->getDuration(id), -1.0);
    // A stopped sound cannot be brought back by its old id; it takes a new play.
    m_audio->resume(id);
    EXPECT_EQ(m_audio->getState(id), State::UNKNOWN);
}

TEST_F(PlaybackTest, SoundsEndAfterTheirDecodedDurationAndCallBackOnceFromUpdate) {
    struct Ended { int id; std::string file; State stateSeen; std::thread::id thread; };
    std::vector<Ended> ended;
    int replay = -1;

    const int shortId = m_audio->play(shortTone());
    const int longId = m_audio->play(longTone());
    EXPECT_NEAR(m_audio->getDuration(shortId), 0.5, 0.005);
    EXPECT_NEAR(m_audio->getDuration(longId), 1.2, 0.005);
    for (int id : {shortId, longId})
        m_audio->setFinishCallback(id, [&](int which, const std::string& file) {
            // Asks for the state from inside the callback, to show that the sound is already
            // removed when its owner is told.
            ended.push_back({which, file, m_audio->getState(which), std::this_thread::get_id()});
            // Starts a sound while update is still handling the finished one, so the engine's own
            // list of sounds must withstand a change at this point.
            if (which == shortId) replay = m_audio->play(shortTone()); // re-entrant play
        });

    // Stops two frames before the end, and the next four frames go two beyond it. This pins the
    // end to a narrow window without depending on the exact frame.
    step(0.5 - 2 * kFrame);
    EXPECT_EQ(m_audio->getState(shortId), State::PLAYING);
    EXPECT_TRUE(ended.empty());
    step(4 * kFrame);
    EXPECT_EQ(m_audio->getState(shortId), State::UNKNOWN);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].id, shortId);
    EXPECT_EQ(ended[0].file, shortTone());
    EXPECT_EQ(ended[0].stateSeen, State::UNKNOWN);
    EXPECT_EQ(ended[0].thread, std::this_thread::get_id());
    EXPECT_EQ(m_audio->getState(replay), State::PLAYING);
    EXPECT_EQ(m_audio->getState(longId), State::PLAYING);

    // About 0.53 s have passed by now; with these 0.7 s the clock reaches about 1.23 s, just past
    // the long tone's 1.2 s.
    step(1.2 - 0.5);
    EXPECT_EQ(m_audio->getState(longId), State::UNKNOWN);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1].id, longId);
    // Long enough for the replayed short tone to end as well.
    step(3.0);
    EXPECT_EQ(ended.size(), 2u); // the replay has no callback; nobody is called twice
}

TEST_F(PlaybackTest, PausingPostponesTheEndAndStoppingCallsNoCallback) {
    int calls = 0;
    const int paused = m_audio->play(shortTone());
    const int stopped = m_audio->play(shortTone());
    for (int id : {paused, stopped}) m_audio->setFinishCallback(id, [&](int, const std::string&) { ++calls; });
    step(0.25);
    m_audio->pause(paused);
    m_audio->stop(stopped);
    // Longer than the whole tone, so a pause that let time run on would end the sound here.
    step(1.0);
    m_audio->resume(paused);
    // 0.25 s + 0.2 s = 0.45 s played, still short of 0.5 s. The next 0.1 s takes it past the end.
    step(0.2);
    EXPECT_EQ(m_audio->getState(paused), State::PLAYING);
    EXPECT_EQ(calls, 0);
    step(0.1);
    EXPECT_EQ(m_audio->getState(paused), State::UNKNOWN);
    EXPECT_EQ(calls, 1);
}

TEST_F(PlaybackTest, LoopedSoundNeverEnds) {
    bool called = false;
    const int id = m_audio->play(shortTone(), true);
    m_audio->setFinishCallback(id, [&](int, const std::string&) { called = true; });
    // The step does not divide the tone's length: seven steps reach 0.49 s and the eighth 0.56 s.
    // The position has to wrap in the middle of a step and stay below 0.5 s.
    step(10.0, 0.07f);
    EXPECT_EQ(m_audio->getState(id), State::PLAYING);
    EXPECT_FALSE(called);
    const double t = m_audio->getCurrentTime(id);
    EXPECT_GE(t, 0.0);
    EXPECT_LT(t, 0.5);
}

TEST_F(PlaybackTest, PauseAndResumeAllWithAnException) {
    const int a = m_audio->play(shortTone(), true);
    const int b = m_audio->play(shortTone(), true);
    const int c = m_audio->play(shortTone(), true);
    // Paused on its own before the group calls. The resume of all but b wakes it too, so a single
    // pause gives no protection from a group resume.
    m_audio->pause(c);
    m_audio->pauseAllExcept(a);
    EXPECT_EQ(m_audio->getState(a), State::PLAYING);
    EXPECT_EQ(m_audio->getState(b), State::PAUSED);
    m_audio->resumeAllExcept(b);
    EXPECT_EQ(m_audio->getState(b), State::PAUSED);
    EXPECT_EQ(m_audio->getState(c), State::PLAYING);
    m_audio->pauseAll();
    for (int id : {a, b, c}) EXPECT_EQ(m_audio->getState(id), State::PAUSED);
    m_audio->resumeAll();
    for (int id : {a, b, c}) EXPECT_EQ(m_audio->getState(id), State::PLAYING);
}

// An exception of -1 spares nothing and acts like stopAll, and so does an empty list. An id in the
// list that was never handed out is ignored, while the valid id next to it still counts.
TEST_F(PlaybackTest, StopAllExceptForms) {
    struct Case {
        const char* name;
        // Takes the started ids at run time, because ids keep rising from case to case and cannot
        // be written into the table.
        std::function<void(engine::AudioEngine*, const std::vector<int>&)> stop;
        std::set<std::size_t> kept; // indexes into the started ids
    };
    const std::vector<Case> cases = {
        {"except -1", [](auto* a, auto&) { a->stopAllExcept(-1); }, {}},
        {"except one", [](auto* a, auto& ids) { a->stopAllExcept(ids[1]); }, {1}},
        {"stopAll", [](auto* a, auto&) { a->stopAll(); }, {}},
        {"list", [](auto* a, auto& ids) { a->stopAllExceptList({ids[0], ids[2]}); }, {0, 2}},
        {"empty list", [](auto* a, auto&) { a->stopAllExceptList({}); }, {}},
        {"unknown in list", [](auto* a, auto& ids) { a->stopAllExceptList({ids[3] + 100, ids[3]}); }, {3}},
    };
    for (const Case& c : cases) {
        std::vector<int> ids;
        // Looped, so that a sound can only disappear because the case stopped it.
        for (int i = 0; i < 4; ++i) ids.push_back(m_audio->play(shortTone(), true));
        c.stop(m_audio, ids);
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(m_audio->getState(ids[i]), c.kept.count(i) ? State::PLAYING : State::UNKNOWN) << c.name << " #" << i;
        // Clears the sounds the case kept, so the next one starts with none playing.
        m_audio->stopAll();
    }
}

// Two sounds share the short file, one looped and one not, and both must stop. The sound from the
// other file plays on.
TEST_F(PlaybackTest, UncacheStopsTheSoundsOfItsFileOnly) {
    const int a1 = m_audio->play(shortTone(), true);
    const int a2 = m_audio->play(shortTone());
    const int b = m_audio->play(longTone(), true);
    EXPECT_TRUE(m_audio->isCached(shortTone()));

    m_audio->uncache(shortTone());
    EXPECT_EQ(m_audio->getState(a1), State::UNKNOWN);
    EXPECT_EQ(m_audio->getState(a2), State::UNKNOWN);
    EXPECT_EQ(m_audio->getState(b), State::PLAYING);
    EXPECT_FALSE(m_audio->isCached(shortTone()));

    // Playing an uncached file loads it again, and the duration shows that the new decode is
    // complete.
    const int again = m_audio->play(shortTone());
    EXPECT_EQ(m_audio->getState(again), State::PLAYING);
    EXPECT_NEAR(m_audio->getDuration(again), 0.5, 0.005);

    // Stops the sounds of both files, including the one started after the first uncache.
    m_audio->uncacheAll();
    EXPECT_EQ(m_audio->getState(b), State::UNKNOWN);
    EXPECT_EQ(m_audio->getState(again), State::UNKNOWN);
    EXPECT_FALSE(m_audio->isCached(longTone()));
}

} // namespace
