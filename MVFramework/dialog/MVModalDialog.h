#pragma once

#include "MVFramework/base/KXBase.h"
#include "MVFramework/dialog/MVModalDialogAnimationType.h"
#include "MVFramework/layer/KXLayer.h"

#include <cstdint>
#include <functional>

namespace engine {
class LayerColor;
} // namespace engine

class MVToolbar;

// One content node shown as a modal dialog over the whole window: a black mask fades in behind it, the
// content pops or eases in, touches outside the content do not reach the nodes below, and the back key
// (and, when asked, a click outside) presses the content's back or close button or closes the dialog.
// The content's enabled flag marks the dialog open: show restores it, close clears it. A closed dialog
// hides 0.6 s after close and, when asked, leaves its parent at 0.7 s.
//
// Subclasses add animation types by overriding doShowAnimation and doCloseAnimation, and call
// onDialogShown when their show animation ends. Render thread only.
class MVModalDialog : public KXLayer {
public:
    using DialogCallback = std::function<void(MVModalDialog*)>;

    static constexpr int CONTENT_Z_ORDER = 100;
    static constexpr int MASK_Z_ORDER = 1;
    static constexpr int BACK_KEY_Z_ORDER = -1;
    static constexpr float HIDE_DELAY = 0.6f;
    static constexpr float REMOVE_DELAY = 0.7f;

    // The content becomes a child; null when the layer cannot be made.
    static MVModalDialog* create(KXBase* content, bool removeOnClose);

    using KXLayer::init;
    virtual bool init(KXBase* content, bool removeOnClose);

    virtual void show(MVModalDialogAnimationType type);
    // Ignored while the dialog is visible (closing included).
    virtual void show(int type);
    // -1: the type of the last show. Ignored unless the dialog is open.
    virtual void close(int type);

    // Shown or showing, not closing, and on screen.
    bool isOpen() const;
    // Whether an open dialog in the node's scene is not the node's own (the node is not inside it).
    static bool isUnderOpenDialog(engine::Node* node);

    bool isShowing() const { return isVisible(); }
    // Visible and the show animation has ended.
    bool isShown() const { return isVisible() && m_shown; }
    KXBase* getContent() const { return m_content; }
    engine::Node* getContentNode() const;
    engine::LayerColor* getMask() const { return m_mask; }
    MVToolbar* getBackKeyBar() const { return m_backKeyBar; }
    int getShowType() const { return m_showType; }

    void setMaskOpacity(std::uint8_t opacity) { m_maskOpacity = opacity; }
    void setMaskDuration(float seconds) { m_maskDuration = seconds; }
    // When closing begins.
    void setOnDialogClose(DialogCallback callback) { m_onDialogClose = std::move(callback); }
    // When the show animation has ended.
    void setOnDialogShown(DialogCallback callback) { m_onDialogShown = std::move(callback); }
    // A click outside the content; the event is a real touch.
    void setOnClickOutside(TouchCallback callback);
    // A click outside presses the back or close button, or closes. Off at start.
    void setClickOutsideClose(bool on);
    // The back key presses the back or close button, or closes. On at start. Off, the back key does
    // nothing while the dialog shows: it still reaches no toolbar below.
    void setKeyEscapeClose(bool on);
    bool isKeyEscapeClose() const { return m_keyEscapeClose; }

    // Takes only touches outside the content while visible and enabled.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void onEnterTransitionDidFinish() override;

protected:
    MVModalDialog() = default;

    // Runs the close callback.
    virtual void doEventClosed();
    // The back button (else the close button) of the content by its click callback with a null event;
    // closes when there is none or it has no callback; nothing when it is disabled or hidden.
    virtual void invokeOrClose();
    // Hides the dialog after the close animation, and removes it when asked.
    virtual void doCloseHide();
    virtual void doShowAnimation(int type);
    virtual void doCloseAnimation(int type);
    virtual void onDialogShown();
    virtual void doShowMaskLayer();
    virtual void doHideMaskLayer();

    KXBase* m_content = nullptr;
    std::uint8_t m_maskOpacity = 150;
    float m_maskDuration = 0.5f;
    bool m_removeOnClose = false;
    bool m_shown = false;
    bool m_keyEscapeClose = true;
    MVToolbar* m_backKeyBar = nullptr;
    engine::LayerColor* m_mask = nullptr;
    int m_showType = 0;
    DialogCallback m_onDialogClose;
    DialogCallback m_onDialogShown;
};
