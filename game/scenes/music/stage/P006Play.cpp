/*
 * Runs the music game: notes, bubbles and bombs cross the stage, and taps on them move a level
 * towards the win. A repeating action on the scene creates a note, launches it and leaves its
 * removal to the end of its flight or to a tap. The tap handlers share m_progress, which
 * updateProgressLevel turns into the bar and its particle, and afterGameSuccess starts showWin
 * when the level reaches its goal. Each tap also restarts the idle voice timer, and a bomb shakes
 * the background by moving it into a temporary grid. The last functions report state and a
 * tappable position as text for scripts.
 */
#include "game/scenes/music/stage/P006.h"

#include "game/common/Common.h"
#include "game/common/flow/Loading.h"
#include "game/common/helpers/GameUtils.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/nodes/ParticleSystemQuadEx.h"
#include "game/widgets/Model.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeOut.h"
#include "engine/actions/interval/MoveBy.h"
#include "engine/actions/interval/RotateBy.h"
#include "engine/actions/interval/ScaleTo.h"
#include "engine/grid/NodeGrid.h"
#include "engine/grid/Shaky3D.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/ProgressTimer.h"

#include <cstdio>

namespace {

constexpr float SHAKE_TIME = 1.0f;
constexpr int SHAKE_RANGE = 15;
constexpr float FALL_TIME = 4.0f;
constexpr float WAVE_SPEED = 300.0f;
constexpr float DUCKED_VOLUME = 0.4f;
// The step is larger than the gap between 0.4 and 1.0, so a single tick completes the change in
// either direction.
constexpr float VOLUME_STEP = 0.75f;
constexpr float SPIN_TIME = 0.5f;
constexpr float WIN_HOLD = 2.0f;
constexpr float WIN_FADE = 0.2f;
constexpr float STAR_DELAY = 1.5f;

std::string notePicture(int n) {
    char file[64];
    std::snprintf(file, sizeof file, P006::NOTE_PICTURE, n);
    return file;
}

} // namespace

// Replaces the layout's plain bar sprite with a progress timer built from it. If a needed node is
// absent, m_progressFill stays as it was, and the later updates test it before use.
void P006::initProgress() {
    m_progressPanel = m_sceneJson->getSubLayer("Panel_bar");
    if (!m_progressPanel) return;
    m_progressPanel->setLocalZOrder(111);
    auto* bar = dynamic_cast<KXSprite*>(m_progressPanel->getChildByName("bar"));
    auto* barBg = dynamic_cast<KXSprite*>(m_progressPanel->getChildByName("barbg"));
    if (!bar || !barBg) return;
    engine::ProgressTimer* fill = engine::ProgressTimer::create(bar);
    if (!fill) return;
    fill->setType(engine::ProgressTimer::Type_e::BAR);
    // Midpoint y 0 with a change rate of (0, 1) makes the bar grow upwards from its bottom edge at
    // full width.
    fill->setMidpoint(engine::Vec2(1, 0));
    fill->setBarChangeRate(engine::Vec2(0, 1));
    // Position, anchor and z order are read from the bar while it still has its parent; after
    // removeFromParent its world position would no longer be the one on the panel.
    fill->setPosition(barBg->convertToNodeSpace(bar->getWorldPosition()));
    fill->setAnchorPoint(bar->getAnchorPoint());
    barBg->addChild(fill, bar->getLocalZOrder());
    bar->removeFromParent();
    fill->setPercentage(0);
    m_progressFill = fill;
    m_progressPanel->setScale(0.6f);

    const engine::Vec2 panel = m_progressPanel->getWorldPosition();
    const float height = m_progressPanel->getBoundingBox().size.height;
    // The particle starts at the lower edge of the panel, half its height below the panel's
    // position, and stays hidden until the level is high enough to show it.
    m_progressParticle = KXUtils::playParticle("particles/progressbar.plist", this, PARTICLE_Z, false, false,
                                               engine::Vec2(panel.x, panel.y - 0.5f * height), 1.0f, 0.0f);
    if (m_progressParticle) m_progressParticle->setVisible(false);
}

void P006::updateProgressLevel() {
    if (m_progressFill) m_progressFill->setPercentage(m_progress / static_cast<float>(m_progressMax) * 100.0f);
    if (!m_progressParticle || !m_progressPanel) return;
    const float height = m_progressPanel->getBoundingBox().size.height;
    const float ratio = m_progress / static_cast<float>(m_progressMax);
    // The ratio is measured from the middle of the panel: with a height of 400, a ratio of 0.75
    // puts the particle 100 above the panel's position and a ratio of 0.25 puts it 100 below.
    m_progressParticle->setPositionY(m_progressPanel->getWorldPosition().y + (ratio - 0.5f) * height);
    // Hidden near both ends. The upper limit is the winning level, so the particle disappears on
    // the tap that wins.
    m_progressParticle->setVisible(m_progress > 6 && m_progress < static_cast<float>(m_progressMax - 5));
}

void P006::startMusicGame() {
    auto* loop = engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([this] { spawnMusicNote(); }), engine::DelayTime::create(SPAWN_INTERVAL)));
    // showWin finds the spawner by this tag to stop new notes.
    loop->setTag(SPAWNER_TAG);
    runAction(loop);
}

void P006::spawnMusicNote() {
    // The number 0 to 9 chooses the side the note comes from. It travels in the user tag, where
    // launchNote reads it back.
    const int d = KXUtils::randomInt(10);
    KXBase* note = createMusicNote();
    if (!note) return;
    note->setUserTag(static_cast<float>(d));
    launchNote(note);
}

// Of the 20 possible draws, 0 gives a bomb, the five even numbers from 10 to 18 give a bubble, and
// the other 14 give a plain note. A missing template gives null, and spawnMusicNote then skips
// this turn.
KXBase* P006::createMusicNote() {
    const int r = KXUtils::randomInt(20);
    KXBase* note = nullptr;
    if (r == 0) {
        note = m_bombTemplate ? m_bombTemplate->cloneToNode(this, NOTE_Z, true, false) : nullptr;
        if (!note) return nullptr;
        note->setOnClick([this](engine::Node* n, KXTouchEvent* e) { musicBombClicked(n, e); });
        if (auto* bomb = dynamic_cast<KXSkeletonAnimation*>(note)) bomb->playAnimation("aniIdle", true, 0);
    } else if (r >= 10 && r % 2 == 0) {
        note = m_bubbleTemplate ? m_bubbleTemplate->cloneToNode(this, NOTE_Z, true, true) : nullptr;
        if (!note) return nullptr;
        const int n = KXUtils::randomInt(6) + 1;
        auto* inner = dynamic_cast<KXSprite*>(note->nodeInstance()->getChildByName("yinfu"));
        // For 2 nothing is loaded and the clone keeps the picture it came with; the plain note
        // below does the same for 4.
        if (inner && n != 2) inner->loadSpriteTexture(notePicture(n), false, true);
        note->setOnClick([this](engine::Node* n, KXTouchEvent* e) { musicBubbleClicked(n, e); });
    } else {
        note = m_noteTemplate ? m_noteTemplate->cloneToNode(this, NOTE_Z, true, false) : nullptr;
        if (!note) return nullptr;
        const int n = KXUtils::randomInt(6) + 1;
        if (n != 4) {
            if (auto* sprite = dynamic_cast<KXSprite*>(note)) sprite->loadSpriteTexture(notePicture(n), false, true);
        }
        note->setOnClick([this](engine::Node* n, KXTouchEvent* e) { musicNoteClicked(n, e); });
    }
    note->noClickMoveEffect();
    // Made visible explicitly, so the clone shows even if its template is hidden.
    note->nodeInstance()->setVisible(true);
    return note;
}

// Sends the note off by its tag: 0 to 2 from the left, 3 to 5 from the right, 6 and 7 from the
// top, 8 and 9 from the bottom. Sideways notes move in waves until they are well outside, while
// vertical ones take one straight path of fixed length.
void P006::launchNote(KXBase* kx) {
    engine::Node* note = kx->nodeInstance();
    const int d = static_cast<int>(kx->getUserTag());
    const float W = m_winSize.width, H = m_winSize.height;
    const float h = m_visibleSize.height;
    const float minX = m_visibleRect.getMinX(), maxX = m_visibleRect.getMaxX(), minY = m_visibleRect.getMinY();
    if (d <= 5) {
        const bool fromLeft = d <= 2;
        // Keeps the flight away from the edges: with minY 0 and a visible height of 750, y falls
        // between 200 and 549. The range handed to randomInt shrinks with the height, so the
        // layout needs more than 400 units here.
        const float y = minY + 200 + static_cast<float>(KXUtils::randomInt(static_cast<int>(h - minY - 400)));
        note->setPosition(engine::Vec2(fromLeft ? -100.0f : W + 200, y));
        const float dx = 200.0f + static_cast<float>(KXUtils::randomInt(100));
        const float dy = 50.0f + static_cast<float>(KXUtils::randomInt(50));
        // The callback runs at the end of a full wave, not on each frame, so a note may pass the
        // limit by some distance before it is removed.
        waveNote(note, fromLeft, NOTE_WAVE_TAG, dx, dy, true, [this, note, fromLeft, W] {
            const float x = note->getPositionX();
            if ((fromLeft && x > W + 500) || (!fromLeft && x < -600)) {
                note->stopActionByTag(NOTE_WAVE_TAG);
                removeNote(note);
            }
        });
        return;
    }
    const bool fromTop = d <= 7;
    const float x = static_cast<float>(
        static_cast<int>(minX + 200 + static_cast<float>(KXUtils::randomInt(static_cast<int>(maxX - 200 - minX)))));
    note->setPosition(engine::Vec2(x, fromTop ? H + 200 : -200.0f));
    // The path is twice the window height, which carries the note past the opposite edge: with H
    // 750, one from the top goes from 950 to -550 in 4 seconds.
    note->runAction(engine::Sequence::create(
        engine::MoveBy::create(FALL_TIME, engine::Vec2(0, fromTop ? -2 * H : 2 * H)),
        engine::CallFunc::create([this, note] { removeNote(note); })));
}

// One wave is two halves, up by dy and then down by dy, so the note returns to its starting height
// after moving 2 * dx sideways. The time follows from dx, which keeps the sideways speed at 300
// units a second: a dx of 240 gives halves of 0.8 seconds. atEnd runs after the second half, and
// again after each repeat when repeatForever is set.
void P006::waveNote(engine::Node* note, bool fromLeft, int tag, float dx, float dy, bool repeatForever,
                    std::function<void()> atEnd) {
    const float t = dx / WAVE_SPEED;
    const float sx = fromLeft ? dx : -dx;
    auto half = [t, sx](float up) {
        // The sideways move is even and only the vertical one is eased, which rounds the path at
        // its turning points.
        return engine::Spawn::create(engine::MoveBy::create(t, engine::Vec2(sx, 0)),
                                     engine::EaseSineInOut::create(engine::MoveBy::create(t, engine::Vec2(0, up))));
    };
    auto* once = engine::Sequence::create(half(dy), half(-dy), engine::CallFunc::create(std::move(atEnd)));
    engine::Action* action = repeatForever ? static_cast<engine::Action*>(engine::RepeatForever::create(once)) : once;
    action->setTag(tag);
    note->runAction(action);
}

// Hides and disables a note at once but detaches it later, since this is called from the note's
// own touch handler or action. A node without a parent is ignored, so a freed note that was tapped
// and has already gone is not handled again when its bubble ends.
void P006::removeNote(engine::Node* note) {
    if (!note || !note->getParent()) return;
    note->setVisible(false);
    if (KXBase* kx = KXBase::convertToKXBase(note)) kx->setEnabled(false, true);
    if (auto it = m_freedNotes.find(note); it != m_freedNotes.end()) {
        // The reference keeps the freed note alive once its map entry is erased, and erasing comes
        // before the nested call so that the iterator is not used after the map may have changed.
        engine::RefPtr<engine::Node> freed = it->second;
        m_freedNotes.erase(it);
        removeNote(freed.get());
    }
    // Out of the touch and the action in progress first: the node goes on the next frame.
    note->stopAllActions();
    note->runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::RemoveSelf::create(true)));
}

void P006::musicNoteClicked(engine::Node* node, KXTouchEvent* event) {
    (void)event;
    ++m_noteTapCount;
    // The voice is tied to the number of taps on notes, including those freed from bubbles; taps
    // on bubbles and bombs do not count.
    if (m_noteTapCount % NOTES_PER_VOICE == 0) Common::sound.play("P006:013");
    // Stop and start together reset the idle timer. The stop has to come first, because
    // playWonderfulMusicAfter15 does not look for a loop already running.
    stopWonderfulMusic();
    playWonderfulMusicAfter15();
    node->setVisible(false);
    const engine::Vec2 at = node->getWorldPosition();
    for (const char* name : {"icon", "click"}) {
        if (engine::ParticleSystemQuad* particle = TNUtils::playParticle(name, this, PARTICLE_Z))
            particle->setWorldPosition(at);
    }
    anyPlayMusic();
    Common::sound.play("P006:008");
    removeNote(node);
    afterGameSuccess();
}

// Opens a bubble and frees the note inside, which can then be tapped for a second step of
// progress. The bubble is hidden and disabled but not removed: its flight goes on unseen and
// carries the freed note along.
void P006::musicBubbleClicked(engine::Node* node, KXTouchEvent* event) {
    (void)event;
    stopWonderfulMusic();
    playWonderfulMusicAfter15();
    KXBase* bubble = KXBase::convertToKXBase(node);
    if (auto* inner = dynamic_cast<KXSprite*>(node->getChildByName("yinfu"))) {
        // The note must leave the bubble before the bubble is hidden, because a hidden parent
        // would hide it too.
        GameUtils::layerChange(inner, this, 0);
        inner->setLocalZOrder(NOTE_Z);
        inner->setOnClick([this](engine::Node* n, KXTouchEvent* e) { musicNoteClicked(n, e); });
        inner->followNode(node, engine::Vec2::ZERO, true, true);
        // Ties the two lifetimes together: when the bubble's flight ends, removeNote looks here
        // and removes an untapped note with it.
        m_freedNotes[node] = inner;
    }
    node->setVisible(false);
    if (bubble) bubble->setEnabled(false, false);
    const engine::Vec2 at = node->getWorldPosition();
    if (ParticleSystemQuadEx* icon = GameUtils::playParticle(this, "particles/icon.plist", engine::Vec2::ZERO, 999999, true))
        icon->setPosition(convertToNodeSpace(at));
    if (engine::ParticleSystemQuad* particle = TNUtils::playParticle("bubble", this, PARTICLE_Z))
        particle->setWorldPosition(at);
    anyPlayMusic();
    Common::sound.play("P006:010");
    afterGameSuccess();
}

void P006::musicBombClicked(engine::Node* node, KXTouchEvent* event) {
    (void)event;
    stopWonderfulMusic();
    playWonderfulMusicAfter15();
    node->setVisible(false);
    if (engine::ParticleSystemQuad* particle = TNUtils::playParticle("boom", this, PARTICLE_Z))
        particle->setWorldPosition(node->getWorldPosition());
    Common::sound.play("P006:009");
    // Above 7 a bomb costs two steps, so 8 becomes 6. At 7 or below the level falls back to 5 and
    // the bar is drawn empty, so the next success fills it to 6 parts of m_progressMax.
    if (m_progress > 7) {
        m_progress -= 2;
        updateProgressLevel();
    } else {
        m_progress = 5;
        if (m_progressFill) m_progressFill->setPercentage(0);
        if (m_progressParticle) m_progressParticle->setVisible(false);
    }
    removeNote(node);
    shakeBackground();
}

// Moves the background into a grid node, which the shake effect needs as its target, and plays the
// effect there. A bomb during a running shake stops that action before endShake is reached and
// starts a new one on the same grid.
void P006::shakeBackground() {
    if (!m_bgSprite) return;
    if (m_shakeGrid) {
        m_shakeGrid->stopActionByTag(SHAKE_TAG);
    } else {
        m_shakeGrid = engine::NodeGrid::create();
        if (!m_shakeGrid) return;
        // The grid takes the background's own z order, so the picture keeps its place behind the
        // rest of the layout while it shakes.
        m_sceneJson->addChild(m_shakeGrid, m_bgSprite->getSavedZOrder());
    }
    engine::NodeGrid* grid = m_shakeGrid;
    auto* shake = engine::Sequence::create(
        engine::CallFunc::create([this, grid] {
            if (m_cameraButton) m_cameraButton->setEnabled(false, true);
            // On a restarted shake both pictures already sit in the grid, and the parent check
            // leaves them there.
            if (m_bgSprite->getParent() != grid) GameUtils::layerChange(m_bgSprite, grid, 0);
            if (m_photoBg && m_photoBg->getParent() != grid) GameUtils::layerChange(m_photoBg, grid, 0);
        }),
        engine::Shaky3D::create(SHAKE_TIME, engine::Size(1, 1), SHAKE_RANGE, false),
        engine::CallFunc::create([this] { endShake(); }));
    shake->setTag(SHAKE_TAG);
    grid->runAction(shake);
}

// Puts the backgrounds back into the layout, with the photo one step above the normal picture, and
// enables the camera button again. Clearing m_shakeGrid makes the next shake build a new grid.
void P006::endShake() {
    engine::NodeGrid* grid = m_shakeGrid;
    if (!grid) return;
    // Read before the move so that the restored order does not depend on what layerChange does to
    // it.
    const int z = m_bgSprite->getSavedZOrder();
    GameUtils::layerChange(m_bgSprite, m_sceneJson, 0);
    if (m_photoBg) {
        GameUtils::layerChange(m_photoBg, m_sceneJson, 0);
        m_photoBg->setLocalZOrder(z + 1);
    }
    m_shakeGrid = nullptr;
    m_bgSprite->setLocalZOrder(z);
    if (m_cameraButton) m_cameraButton->setEnabled(true, true);
    // The grid goes once its own action has ended.
    grid->runAction(engine::RemoveSelf::create(true));
}

void P006::afterGameSuccess() {
    m_progress += 1;
    updateProgressLevel();
    // The exact float comparison works because gains of 1, losses of 2 and the reset to 5 keep
    // whole numbers whole. It also means the win starts on reaching the goal, not on each tap
    // beyond it.
    if (m_progress != static_cast<float>(m_progressMax - 5)) return;
    showWin();
}

// Ends the game in a fixed order: stop spawning, light a star, block input, lower the music, show
// the picture, raise the music and go to the reward. The actions at the end drive the timing, and
// the scene changes from the callback given to showStar.
void P006::showWin() {
    stopWonderfulMusic();
    Common::sound.play("Common:078");
    stopActionByTag(SPAWNER_TAG);
    lightNextStar();
    setEnabled(false, true);

    KXSprite* win = KXSprite::create(WIN_PICTURE, true);
    m_musicVolume = 1.0f;
    schedule(
        [this](float) {
            // From 1.0 the first tick gives 0.25, which is held at 0.4, and the callback then
            // unschedules itself.
            m_musicVolume -= VOLUME_STEP;
            if (m_musicVolume <= DUCKED_VOLUME) {
                m_musicVolume = DUCKED_VOLUME;
                unschedule(MUSIC_LESS_KEY);
            }
            KXUtils::setBackgroundMusicVolume(m_musicVolume);
        },
        MUSIC_LESS_KEY);
    auto raise = [this] {
        schedule(
            [this](float) {
                // From 0.4 the first tick gives 1.15, which is cut to 1.0. Both callbacks share
                // m_musicVolume, so raising has to start after lowering has finished; the win
                // picture's hold time lies between them.
                m_musicVolume += VOLUME_STEP;
                if (m_musicVolume >= 1.0f) {
                    m_musicVolume = 1.0f;
                    unschedule(MUSIC_BIGGER_KEY);
                }
                KXUtils::setBackgroundMusicVolume(m_musicVolume);
            },
            MUSIC_BIGGER_KEY);
    };
    auto reward = [this] {
        showStar(m_starCount, [] { Loading::gotoScene(GameNumber_Hub, nullptr); });
    };
    if (!win) {
        // Without the picture the scene itself runs the same timing: 2.5 seconds until the music
        // rises and another 1.7 until the reward. The player still gets out of the stage this way.
        runAction(engine::Sequence::create(engine::DelayTime::create(SPIN_TIME + WIN_HOLD), engine::CallFunc::create(raise),
                                           engine::DelayTime::create(WIN_FADE + STAR_DELAY),
                                           engine::CallFunc::create(reward)));
        return;
    }
    win->setName("p006_win");
    win->setPosition(engine::Vec2(m_winSize.width / 2, m_winSize.height / 2));
    win->setScale(0);
    addChild(win, WIN_Z);
    // The picture makes five full turns, 1800 degrees, while it grows from nothing to full size in
    // half a second.
    win->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::RotateBy::create(SPIN_TIME, 1800), engine::ScaleTo::create(SPIN_TIME, 1.0f)),
        engine::CallFunc::create([] { Common::sound.play("P006:021"); }), engine::DelayTime::create(WIN_HOLD),
        engine::CallFunc::create(raise), engine::FadeOut::create(WIN_FADE), engine::DelayTime::create(STAR_DELAY),
        engine::CallFunc::create(reward)));
}

// Lets one random character who is not an animal strum. If the one drawn is already strumming
// nothing new starts, so quick taps do not cut an animation short.
void P006::anyPlayMusic() {
    std::vector<Model*> players;
    for (const auto& model : m_models)
        if (model && !model->isAnimal()) players.push_back(model.get());
    if (players.empty()) return;
    Model* player = players[static_cast<std::size_t>(KXUtils::randomInt(static_cast<int>(players.size())))];
    KXSkeletonAnimation* skeleton = player->getSkeleton();
    if (!skeleton) return;
    const std::string playing = skeleton->getPlayingAnimationName(0);
    if (playing == "aniGuitarclick001" || playing == "aniGuitarclick002") return;
    char name[32];
    std::snprintf(name, sizeof name, "aniGuitarclick%03d", KXUtils::randomInt(2) + 1);
    player->playAnimation(name, false, 0);
    skeleton->setCompleteListener([player](int track, int, KXSkeletonAnimation*) {
        // The idle loop may report completion too; the name check keeps it from being restarted on
        // each round.
        if (track == 0 && player->getSkeleton()->getPlayingAnimationName(0) != "aniGuitaridle")
            player->playAnimation("aniGuitaridle", true, 0);
    });
}

// Plays the voice after each idle interval until stopWonderfulMusic removes the loop by its tag.
// The first one comes after a full interval, because the delay stands before the call.
void P006::playWonderfulMusicAfter15() {
    auto* loop = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(IDLE_VOICE_INTERVAL), engine::CallFunc::create([] { Common::sound.play("P006:013"); })));
    loop->setTag(IDLE_VOICE_TAG);
    runAction(loop);
}

void P006::stopWonderfulMusic() { stopActionByTag(IDLE_VOICE_TAG); }

std::string P006::scriptValue(const std::string& key) const {
    if (key == "note") return tappableNote();
    // The band: how many characters stand on stage; "photobg": 1 while the photo background shows.
    if (key == "band") return std::to_string(m_models.size());
    if (key == "photobg") return m_photoBgShown ? "1" : "0";
    return {};
}

// Returns the world position of the first suitable note as "x y" in whole units, or "none". While
// a tutorial note is set, only that note is considered.
std::string P006::tappableNote() const {
    auto at = [](engine::Node* node) {
        const engine::Vec2 p = node->getWorldPosition();
        char text[48];
        std::snprintf(text, sizeof text, "%.0f %.0f", p.x, p.y);
        return std::string(text);
    };
    if (m_tutorialNote) {
        KXBase* lesson = KXBase::convertToKXBase(m_tutorialNote);
        return lesson && lesson->isEnabled() ? at(m_tutorialNote) : "none";
    }
    // Clear of the star bar on the left, the level bar on the right and the corner buttons.
    const engine::Rect stage(m_visibleRect.getMinX() + 250, m_visibleRect.getMinY() + 120, m_visibleSize.width - 600,
                             m_visibleSize.height - 300);
    // The bombs are gathered before the notes are examined, so that a bomb later in the child list
    // still rules out a note beneath it.
    std::vector<engine::Rect> bombs;
    for (engine::Node* child : getChildren())
        if (child->isVisible() && child->getName() == "MVSpine_boom") bombs.push_back(child->getBoundingBox());
    for (engine::Node* child : getChildren()) {
        const std::string& name = child->getName();
        // A note freed from a bubble qualifies as well, because musicBubbleClicked gives it NOTE_Z
        // and makes it a child of the scene.
        if (child->getLocalZOrder() != NOTE_Z || !child->isVisible()) continue;
        if (name != "yinfu_single" && name != "pop" && name != "yinfu") continue;
        KXBase* kx = KXBase::convertToKXBase(child);
        if (!kx || !kx->isEnabled()) continue;
        const engine::Vec2 p = child->getWorldPosition();
        if (!stage.containsPoint(p)) continue;
        bool underBomb = false;
        for (const engine::Rect& bomb : bombs) underBomb = underBomb || bomb.containsPoint(p);
        if (!underBomb) return at(child);
    }
    return "none";
}
