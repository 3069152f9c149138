#pragma once

#include "MVFramework/dialog/MVModalDialog.h"
#include "engine/base/Vec2.h"

#include <functional>
#include <string>
#include <vector>

// The game's modal dialog: ten numbered show and close animations of the content (relative to its saved
// scale), the pop-up and close sounds, a mask that fades in only after the mask duration, buttons of a
// layout content that pop in one after another, and a callback when the close animation has ended.
// Types outside 1 … 10 animate nothing and call neither end hook. Render thread only.
class MVModalDialogEx : public MVModalDialog {
public:
    static constexpr const char* POPUP_SOUND = "Common:popup";
    static constexpr const char* CLOSE_SOUND = "Common:close";
    // How long the mask fades in once its wait is over.
    static constexpr float MASK_FADE_IN = 1.0f;

    // Null when the base cannot be made.
    static MVModalDialogEx* create(KXBase* content, bool removeOnClose);

    using MVModalDialog::init;
    bool init(KXBase* content, bool removeOnClose) override;

    using MVModalDialog::show;
    // The base's show, then the mask waits for the mask duration and fades in over 1 s; without the
    // mask it is hidden.
    virtual void show(int type, bool withMask);
    void close(int type) override;

    void setOnDialogCloseDone(DialogCallback callback) { m_onDialogCloseDone = std::move(callback); }
    void setAddButtonInterval(float seconds) { m_addButtonInterval = seconds; }
    float getAddButtonInterval() const { return m_addButtonInterval; }
    // A sub-sprite of the layout content that pops in after the show animation.
    void addAniButton(const std::string& name) { m_aniButtons.push_back(name); }
    void playButtonShowAni();

    // Scenes may clear it before showing: then neither sound plays.
    bool m_playSound = false;

protected:
    MVModalDialogEx() = default;

    void doShowAnimation(int type) override;
    void doCloseAnimation(int type) override;
    void onDialogShown() override;
    virtual void onDialogClosedDone();

    std::vector<std::string> m_aniButtons;
    float m_addButtonInterval = 0.0f;
    DialogCallback m_onDialogCloseDone;

private:
    // Stops the play record of a sound key that has just been started.
    static void stopSoundJustStarted(const char* key);
    // The y of the content's centre just above and just below the window.
    float aboveWindowY() const;
    float belowWindowY() const;

    // Where a close that slides the content out of the window took it from; the next show starts there.
    engine::Vec2 m_placeBeforeLeaving;
    bool m_leftWindow = false;
};
