/*
 * Turns a type number into the action list that brings the dialog's content in or takes it out.
 * Both methods play their sound, stop what the content is doing, pick the steps and run them as
 * one sequence whose last step calls the end hook. Fades run beside that sequence, through the
 * content's own fade calls. Closes 6 and 7 leave the content outside the window and remember its
 * place, which the next show restores before it reads any position.
 */
#include "game/widgets/MVModalDialogEx.h"

#include "game/common/Common.h"

#include "engine/actions/composite/Sequence.h"
#include "engine/actions/composite/Spawn.h"
#include "engine/actions/ease/EaseCurve.h"
#include "engine/actions/ease/EaseRate.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/Hide.h"
#include "engine/actions/instant/Show.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeOut.h"
#include "engine/actions/interval/MoveBy.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/actions/interval/ScaleTo.h"

#include <vector>

namespace {

using Steps = std::vector<engine::FiniteTimeAction*>;

engine::ActionInterval* scaleOut(float duration, float sx, float sy) {
    return engine::EaseOut::create(engine::ScaleTo::create(duration, sx, sy), 1.0f);
}
engine::ActionInterval* scaleIn(float duration, float sx, float sy) {
    return engine::EaseIn::create(engine::ScaleTo::create(duration, sx, sy), 1.0f);
}
engine::ActionInterval* sineOut(engine::ActionInterval* action) { return engine::EaseSineOut::create(action); }

} // namespace

void MVModalDialogEx::doShowAnimation(int type) {
    if (m_playSound) Common::sound.play(POPUP_SOUND);
    engine::Node* node = getContentNode();
    if (!node) return;
    // Also drops the end hook of an unfinished animation, as the hook is a step of the stopped
    // sequence.
    node->stopAllActions();
    // Must come before place is read: the slides aim at place, and after a close of type 6 or 7
    // the content still stands outside the window.
    if (m_leftWindow) {
        node->setPosition(m_placeBeforeLeaving);
        m_leftWindow = false;
    }
    // The saved scale is the size to end at; the current one may be left over from a close, such
    // as 0 after type 4.
    const float sx = m_content->getSavedScaleX(), sy = m_content->getSavedScaleY();
    const engine::Vec2 place = node->getPosition();
    auto shown = engine::CallFunc::create([this] { onDialogShown(); });
    Steps steps;
    switch (type) {
    case 1:
    case 2:
        // The base animates these two by itself; steps stays empty, so no second sequence is
        // started below.
        MVModalDialog::doShowAnimation(type);
        break;
    case 3:
        // The mask waits as long as the content takes to appear, here 0.15 + 0.15 s. Types 5, 8
        // and 9 follow the same rule, while 4, 6, 7 and 10 leave the duration as it was.
        m_maskDuration = 0.3f;
        m_content->runActionFadeInSavedOpacity(0.3f, 0, true, 0, false);
        steps = {engine::Show::create(), scaleOut(0.15f, sx * 1.1f, sy * 1.1f), scaleOut(0.15f, sx, sy), shown};
        break;
    case 4:
        // Grows from nothing to 110 % and settles at the saved scale, in 0.5 s altogether.
        node->setScale(0);
        steps = {engine::Show::create(), scaleOut(0.25f, sx * 1.1f, sy * 1.1f), scaleOut(0.25f, sx, sy), shown};
        break;
    case 5:
        m_maskDuration = 0.2f;
        // Starts at one and a half times the saved size and shrinks into place while it fades in.
        node->setScale(sx * 1.5f, sy * 1.5f);
        m_content->runActionFadeInSavedOpacity(0.2f, 0, true, 0, false);
        steps = {engine::Show::create(), scaleOut(0.2f, sx, sy), shown};
        break;
    case 6:
        node->setScale(sx, sy);
        // Drops in from above and overshoots: for a place at y 320 it slides down to 270, then
        // rises 50 to rest at 320.
        node->setPosition(place.x, aboveWindowY());
        steps = {engine::Show::create(), sineOut(engine::MoveTo::create(0.3f, place - engine::Vec2(0, 50))),
                 sineOut(engine::MoveBy::create(0.2f, engine::Vec2(0, 50))), shown};
        break;
    case 7:
        node->setScale(sx, sy);
        // The mirror of type 6: from below the window up to 370, then back down to 320.
        node->setPosition(place.x, belowWindowY());
        steps = {engine::Show::create(), sineOut(engine::MoveTo::create(0.3f, place + engine::Vec2(0, 50))),
                 sineOut(engine::MoveBy::create(0.2f, engine::Vec2(0, -50))), shown};
        break;
    case 8:
        m_maskDuration = 0.4f;
        // Opens from a thin strip: first mostly in width, to 90 % by 20 %, then to full size. The
        // two steps of 0.23 and 0.17 s fill the 0.4 s of the fade.
        node->setScale(sx * 0.3f, sy * 0.05f);
        m_content->runActionFadeInSavedOpacity(0.4f, 0, true, 0, false);
        steps = {engine::Show::create(),
                 engine::EaseSineIn::create(engine::ScaleTo::create(0.23f, sx * 0.9f, sy * 0.2f)),
                 sineOut(engine::ScaleTo::create(0.17f, sx, sy)), shown};
        break;
    case 9:
        m_maskDuration = 0.5f;
        m_content->runActionFadeInSavedOpacity(0.5f, 0, true, 0, false);
        // Nothing moves here; the delay only holds the end hook back until the fade is over.
        steps = {engine::Show::create(), engine::DelayTime::create(0.5f), shown};
        break;
    case 10:
        // The sound was started at the top for whatever type; this one appears at once and
        // silently, so it is stopped again.
        stopSoundJustStarted(POPUP_SOUND);
        steps = {engine::Show::create(), shown};
        break;
    default:
        break;
    }
    if (!steps.empty()) node->runAction(engine::Sequence::create(steps));
    // Outside the switch, so the buttons also pop in for types 1 and 2, which the base animates.
    playButtonShowAni();
}

void MVModalDialogEx::doCloseAnimation(int type) {
    if (m_playSound) Common::sound.play(CLOSE_SOUND);
    engine::Node* node = getContentNode();
    if (!node) return;
    // A show cut off here never reaches onDialogShown.
    node->stopAllActions();
    const float sx = m_content->getSavedScaleX(), sy = m_content->getSavedScaleY();
    const engine::Vec2 place = node->getPosition();
    auto done = engine::CallFunc::create([this] { onDialogClosedDone(); });
    // Runs on m_content beside the steps, so its delay and duration have to be fitted to their
    // times by hand.
    auto fadeOut = [this](float duration, float delay) { m_content->runActionFadeOut(duration, delay, false, 0, false); };
    Steps steps;
    switch (type) {
    case 1:
        // The fade waits out the 0.2 s of growth to 130 % and covers the 0.2 s in which the
        // content shrinks to a tenth.
        fadeOut(0.2f, 0.2f);
        steps = {engine::ScaleTo::create(0.2f, sx * 1.3f, sy * 1.3f), engine::ScaleTo::create(0.2f, sx * 0.1f, sy * 0.1f),
                 engine::Hide::create(), done};
        break;
    case 2:
        // Starting at 0.3 s and lasting 0.2 s, this fade ends together with the 0.5 s of the
        // spawn.
        fadeOut(0.2f, 0.3f);
        // The end scale is 0.5 whatever the saved scale.
        steps = {engine::Spawn::create(engine::FadeOut::create(0.5f),
                                       engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0.5f))),
                 engine::Hide::create(), done};
        break;
    case 3:
        fadeOut(0.3f, 0);
        // A stopped animation may have left the content at any size, so the close starts from the
        // saved scale; the types below do the same.
        node->setScale(sx, sy);
        steps = {scaleIn(0.15f, sx * 1.1f, sy * 1.1f), scaleIn(0.15f, sx, sy), engine::Hide::create(), done};
        break;
    case 4:
        fadeOut(0.5f, 0);
        node->setScale(sx, sy);
        steps = {scaleIn(0.15f, sx * 1.1f, sy * 1.1f), scaleIn(0.15f, 0, 0), engine::Hide::create(), done};
        break;
    case 5:
        fadeOut(0.2f, 0);
        node->setScale(sx, sy);
        steps = {scaleIn(0.2f, sx * 1.5f, sy * 1.5f), engine::Hide::create(), done};
        break;
    case 6:
        node->setScale(sx, sy);
        // Noted before the move starts, because afterwards the content's own position no longer
        // tells where it belongs.
        m_placeBeforeLeaving = place;
        m_leftWindow = true;
        // Dips 50 below its place before leaving through the top. No Hide is needed, as the
        // content ends beyond the window's edge.
        steps = {engine::Show::create(), sineOut(engine::MoveBy::create(0.2f, engine::Vec2(0, -50))),
                 sineOut(engine::MoveTo::create(0.3f, engine::Vec2(place.x, aboveWindowY()))), done};
        break;
    case 7:
        node->setScale(sx, sy);
        m_placeBeforeLeaving = place;
        m_leftWindow = true;
        // Rises 50 first and then leaves through the bottom, the reverse of type 6.
        steps = {engine::Show::create(), sineOut(engine::MoveBy::create(0.2f, engine::Vec2(0, 50))),
                 sineOut(engine::MoveTo::create(0.3f, engine::Vec2(place.x, belowWindowY()))), done};
        break;
    case 8:
        fadeOut(0.4f, 0);
        node->setScale(sx, sy);
        // Plays the show of type 8 backwards, with the same scales and the two durations swapped,
        // and ends with the fade at 0.4 s.
        steps = {engine::Show::create(),
                 engine::EaseSineIn::create(engine::ScaleTo::create(0.17f, sx * 0.9f, sy * 0.2f)),
                 sineOut(engine::ScaleTo::create(0.23f, sx * 0.3f, sy * 0.05f)), done};
        break;
    case 9:
        fadeOut(0.5f, 0);
        node->setScale(sx, sy);
        // The delay keeps the content visible until the fade is over; hiding it at once would cut
        // the fade off.
        steps = {engine::DelayTime::create(0.5f), engine::Hide::create(), done};
        break;
    case 10:
        stopSoundJustStarted(CLOSE_SOUND);
        steps = {engine::Hide::create(), done};
        break;
    default:
        break;
    }
    // An unknown type leaves steps empty, so nothing runs and the close hook is not called.
    if (!steps.empty()) node->runAction(engine::Sequence::create(steps));
}
