#pragma once

#include "MVFramework/sprite/KXSpriteImageView.h"
#include "engine/base/Color.h"

#include <string>

namespace engine {
class ActionInterval;
class Label;
} // namespace engine

// The framework's button: an image view with an optional title, a click sound and click and idle
// animations. Clicks reach the caller through the KXBase click callback; the button adds the sound and
// the animations around it. The animations scale relative to the scale saved when the button's enter
// transition ended, and carry fixed action tags so that other code can find or stop them. Once a
// content size is set, later pictures are fitted to it. Render thread only.
class KXButton : public KXSpriteImageView {
public:
    // Click animation: none, a bounce on click, or a squash while pressed with a bounce on release.
    enum ClickAniType {
        CLICK_ANI_NONE = 0,
        CLICK_ANI_BOUNCE = 1,
        CLICK_ANI_PRESS = 2,
    };
    // Idle animation: none, a bounce every 5 s, breathing, or a wobble.
    enum NormalAniType {
        NORMAL_ANI_NONE = 0,
        NORMAL_ANI_BOUNCE = 1,
        NORMAL_ANI_BREATH = 2,
        NORMAL_ANI_WOBBLE = 3,
    };
    enum ActionTag_e {
        TAG_CLICK_BOUNCE = 6387,
        TAG_IDLE = 6388,
        TAG_JUMP = 6389,
        TAG_PRESS_SQUASH = 6390,
        TAG_RELEASE_BOUNCE = 6391,
    };

    // Null when the node cannot be made.
    static KXButton* create(const std::string& file);
    // Without a picture (a title-only button).
    static KXButton* create();

    // What later buttons start with.
    static void setDefaultClickAniType(int type) { s_defaultClickAniType = type; }
    static void setDefaultNormalAniType(int type) { s_defaultNormalAniType = type; }
    static void setDefaultClickSoundName(const std::string& name) { s_defaultClickSoundName = name; }
    static int getDefaultClickAniType() { return s_defaultClickAniType; }
    static int getDefaultNormalAniType() { return s_defaultNormalAniType; }
    static const std::string& getDefaultClickSoundName() { return s_defaultClickSoundName; }

    // ---- touch hooks
    // With the bounce type a click during a bounce is swallowed; a click plays the sound, then the callback.
    void doEventClick(engine::Node* node, KXTouchEvent* event) override;
    // The press type squashes at the touch start, bounces back when the finger leaves the button and
    // squashes again when it returns; the button itself never moves.
    bool doEventTouchAble(engine::Node* node, KXTouchEvent* event) override;
    bool doEventWillMoveTo(engine::Node* node, KXTouchEvent* event) override;
    void doEventTouchEnded(engine::Node* node, KXTouchEvent* event) override;

    virtual int getClickAniType() const { return m_clickAniType; }
    virtual int getNormalAniType() const { return m_normalAniType; }
    virtual const std::string& getClickSoundName() const { return m_clickSoundName; }
    // Empty: no sound.
    virtual void setClickSoundName(const std::string& name) { m_clickSoundName = name; }

    // The press type makes a running button move-able (to hear the moves); another type takes that back.
    void setClickAniType(int type);
    // Restarts the idle animation of a running button.
    void setNormalAniType(int type);
    bool isPressed() const { return m_isPressed; }

    // Click bounce; false while one runs.
    bool playClickAniScale();
    // (Re)starts the idle animation.
    void playNormalAni();
    void playJumpAni();

    // ---- title, a label in the protected node centred on the button
    // Makes the default label when there is none; null text is empty; an empty text hides the label.
    void setTitle(const char* text);
    // A TTF label, only when there is no label yet.
    void setTitle(const char* text, const std::string& ttfFontFile, float size, const engine::Color3B& color);
    // A system-font label, only when there is no label yet.
    void setTitleSystemFont(const char* text, const std::string& fontName, float size, const engine::Color3B& color);
    engine::Label* getTitleControl() const { return m_titleControl; }
    void setTitleFont(const std::string& ttfFontFile);
    void setTitleColor(const engine::Color3B& color);
    // TTF labels take whole points.
    void setTitleFontSize(float size);

    void onEnterTransitionDidFinish() override;

protected:
    KXButton();
    // The default label: empty, hidden, centred, at z-order 1 in the protected node.
    void checkLabelControl();
    // Places a new label as the title.
    void adoptTitle(engine::Label* label);
    // The press-type move-ability on, remembering when it was this button's doing.
    void switchMoveAbleForPress();
    // A scale action to (kx, ky) times the saved scale.
    engine::ActionInterval* scaleTo(float duration, float kx, float ky) const;
    engine::ActionInterval* scaleTo(float duration, float k) const { return scaleTo(duration, k, k); }

    engine::Label* m_titleControl = nullptr;
    std::string m_clickSoundName;
    int m_clickAniType;
    int m_normalAniType;
    bool m_isPressed = false;
    // Move-able only because of the press type.
    bool m_moveAbleForPress = false;

    static int s_defaultClickAniType;
    static int s_defaultNormalAniType;
    static std::string s_defaultClickSoundName;
};
