#pragma once

#include "MVFramework/base/KXBase.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "engine/base/RefPtr.h"

#include <functional>

class KXLayerJson;
class KXTouchEvent;

// The nail salon's yes/no dialog around a layout file: "yes" runs the OK callback, "no" (and the back
// key) the close callback, and either closes the dialog, which then leaves its parent. Its label takes
// its text from the message table. The banner advertisement is hidden while the dialog is in the
// scene and comes back when the dialog closes, if it was showing before. Render thread only.
class TipDialog : public MVModalDialog {
public:
    using TipCallback = std::function<void(TipDialog*)>;

    static constexpr const char* YES_NODE = "yes";
    static constexpr const char* NO_NODE = "no";
    static constexpr const char* TEXT_ONE_NODE = "textOne";
    static constexpr const char* TEXT_TWO_NODE = "textTwo";
    static constexpr const char* TEXT_ONE_KEY = "p004_nail_applytoall:text";
    static constexpr const char* TEXT_TWO_KEY = "p004_nail_reset:text";
    static constexpr const char* POPUP_SOUND = "Common:popup";
    static constexpr const char* CLOSE_SOUND = "Common:close";

    // Null when the file is missing or not a layout.
    static TipDialog* create(const char* file);
    virtual bool init(const char* file);
    using MVModalDialog::init;
    ~TipDialog() override;

    void setOnOkCallBack(TipCallback callback) { m_onOk = std::move(callback); }
    void setOnCloseCallBack(TipCallback callback) { m_onClose = std::move(callback); }
    void doEventClickOk();
    void doEventClickClose();

    // The pop-up sound, then the base's show; nothing while the dialog shows already.
    using MVModalDialog::show;
    void show(int type) override;
    // Closes with the animation of the show and brings the banner back when it went with this dialog.
    void closeMySelf();

    virtual KXLayerJson* getLayerJson() const { return m_layerJson.get(); }
    virtual void setLayerJson(KXLayerJson* layout) { m_layerJson = layout; }
    bool wasBannerVisible() const { return m_bannerWasVisible; }

    void onEnter() override;

protected:
    TipDialog() = default;
    virtual bool initFromJsonFile(const char* file);
    virtual void initButtonEvent();
    virtual void onClickClose(engine::Node* node, KXTouchEvent* event);
    virtual void onClickOkButton(engine::Node* node, KXTouchEvent* event);

    engine::RefPtr<KXLayerJson> m_layerJson;
    TipCallback m_onOk;
    TipCallback m_onClose;
    bool m_bannerWasVisible = false;
};
