/*
 * Runs the opening lesson, from the panel sliding in to the start of real play. hintPlayGame
 * clones a note off the left edge and sets it waving, and a callback from that wave starts a
 * polling watch. Once the note has crossed the middle, the watch stops it, starts the mask's
 * lesson and, after a pause, lets it be touched. The mask's end-touch callback then starts the
 * music game and retires the note. m_tutorialNote links these steps and is null once the lesson is
 * over.
 */
#include "game/scenes/music/stage/P006.h"

#include "game/common/Common.h"
#include "game/common/Direction.h"
#include "game/common/helpers/GameUtils.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/hints/MaskTeach.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/motion/TNActionHelper.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystemQuad.h"

namespace {

// Lower than MASK_Z, so the teaching mask draws over the panel once the panel is a child of this
// layer.
constexpr int BAR_Z = 81;
constexpr int MASK_Z = 99;
constexpr float MASK_SCALE = 0.6f;
// Counted from the moment the watch fires, as ENABLE_DELAY is, so this voice starts 0.6 s before
// touches are accepted.
constexpr float VOICE_DELAY = 0.4f;
constexpr float ENABLE_DELAY = 1.0f;
constexpr float TOUCH_HINT_PAUSE = 3.0f;
constexpr float NOTE_REMOVE_DELAY = 2.0f;

} // namespace

void P006::hintPlayGame() {
    if (m_progressPanel) {
        const float width = m_progressPanel->getBoundingBox().size.width;
        // Leaves a 20 unit margin for a panel placed by its centre: with a right edge at 960 and a
        // width of 200, x is 960 - 100 - 20 = 840.
        const engine::Vec2 target(m_visibleRect.getMaxX() - 0.5f * width - 20, m_progressPanel->getPositionY());
        KXLayer* panel = m_progressPanel;
        TNActionHelper::playEaseMoveInScreenAction(
            panel, DIRECTION_RIGHT, target, 0,
            [this, panel] {
                GameUtils::layerChange(panel, this, 0);
                panel->setLocalZOrder(BAR_Z);
                if (m_progressParticle) m_progressParticle->setPositionX(panel->getWorldPosition().x);
            },
            true);
    }

    KXBase* note = m_noteTemplate ? m_noteTemplate->cloneToNode(this, NOTE_Z, true, false) : nullptr;
    if (!note) return;
    note->setEnabled(false, true);
    m_tutorialNote = note->nodeInstance();
    m_tutorialNote->setVisible(true);
    // Starting left of the middle keeps the watch from firing before the note has travelled.
    m_tutorialNote->setPosition(engine::Vec2(-100, 0.5f * m_winSize.height));

    m_teachMask = MaskTeach::create();
    if (m_teachMask) {
        m_teachMask->setEndTouchedCallBack([this] { onFirstTutorialTouch(); });
        m_teachMask->setEnabled(false, true);
        m_teachMask->setPosition(engine::Vec2(m_visibleRect.getMinX(), m_visibleRect.getMinY()));
        addChild(m_teachMask, MASK_Z);
    }

    waveNote(m_tutorialNote, true, TUTORIAL_WAVE_TAG, 200, 100, true, [this] {
        // A repeated callback must not schedule the watch again.
        if (m_tutorialWatchStarted) return;
        m_tutorialWatchStarted = true;
        schedule([this](float dt) { watchTutorialNote(dt); }, WATCH_KEY);
    });
}

void P006::watchTutorialNote(float) {
    // Tests for having passed the middle, not for equality, since a frame's step can jump over it:
    // at a width of 960, the first frame beyond 480 counts.
    if (!m_tutorialNote || m_tutorialNote->getPositionX() <= 0.5f * m_winSize.width) return;
    const engine::Vec2 at = m_tutorialNote->getPosition();
    if (m_teachMask) {
        m_teachMask->setMaskEndPos(at);
        m_teachMask->beginTeach(MASK_SCALE);
    }
    runActionDelay(VOICE_DELAY, [] {
        Common::sound.play("P006:025");
        Common::sound.setVolumeFadeTo("P006:025", 0, 0.6f, 0, false, nullptr);
    });
    Common::sound.play("P006:007");
    // Freezes the note where the mask was aimed; the tag has to be the one hintPlayGame gave to
    // waveNote.
    m_tutorialNote->stopActionByTag(TUTORIAL_WAVE_TAG);
    runActionDelay(ENABLE_DELAY, [this] {
        if (KXBase* note = KXBase::convertToKXBase(m_tutorialNote)) note->setEnabled(true, true);
        if (m_teachMask) m_teachMask->setEnabled(true, true);
        if (m_tipLayer && m_tutorialNote)
            TNTipHelper::playFingerTouchTip(m_tipLayer, m_tipLayer->convertToNodeSpace(m_tutorialNote->getWorldPosition()),
                                            TOUCH_HINT_PAUSE);
    });
    unschedule(WATCH_KEY);
}

void P006::onFirstTutorialTouch() {
    lightNextStar();
    if (m_teachMask) m_teachMask->endTouch();
    Common::sound.play("P006:008");
    KXUtils::stopBackgroundMusic();
    Common::sound.playBackgroundMusic("BGM:004", -1);
    // Read before the note is let go below, so both particles appear where it was touched.
    const engine::Vec2 at = m_tutorialNote ? convertToNodeSpace(m_tutorialNote->getWorldPosition()) : engine::Vec2::ZERO;
    for (const char* name : {"icon", "click"}) {
        if (engine::ParticleSystemQuad* particle = TNUtils::playParticle(name, this, PARTICLE_Z))
            particle->setPosition(at);
    }
    anyPlayMusic();
    if (m_tutorialNote) m_tutorialNote->setVisible(false);
    if (m_tipLayer) TNTipHelper::stopFingerTouchTip(m_tipLayer);
    playWonderfulMusicAfter15();
    startMusicGame();
    m_progress += 1;
    updateProgressLevel();
    if (KXBase* note = KXBase::convertToKXBase(m_tutorialNote)) {
        note->setEnabled(false, true);
        // Cleared before the delayed removal, so no later step reaches a removed note through the
        // member; the local pointer carries it through the two seconds it stays hidden.
        m_tutorialNote = nullptr;
        note->runActionDelayRemoveSelf(NOTE_REMOVE_DELAY);
    }
}
