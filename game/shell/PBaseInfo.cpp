/*
 * Builds and opens the information dialog from a layout file. The texts come from the message
 * table and are shrunk to fit, buttons that are not wanted are hidden, and the layout is wrapped
 * in a modal dialog before its buttons get their click handlers. The handlers do not use this
 * object, just the dialog and global helpers.
 */
#include "game/shell/PBase.h"

#include "game/common/Common.h"
#include "game/config/CommonTemplate.h"
#include "game/config/ConfigDataTemplateXml.h"
#include "game/config/MessageTemplate.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/label/Label.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <string>

namespace {

constexpr int s_showTypeInfo = 1;
// setSubNodeOnClick: the press look as the layout made it.
constexpr int s_keepLook = 2;

// A key without a row gives an empty text, so a missing message leaves its label blank.
std::string messageText(const char* key) {
    const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::row(key);
    return row ? row->text : std::string();
}

// Shrinks a label that does not fit the limit box, keeping its shape.
void fitInto(engine::Label* label, const engine::Size& limit) {
    const engine::Size content = label->getContentSize();
    const float sx = label->getScaleX(), sy = label->getScaleY();
    const float w = content.width * sx, h = content.height * sy;
    // The size test also keeps an empty label, whose width or height is 0, out of the divisions
    // below.
    if (w <= 0 || h <= 0 || (w <= limit.width && h <= limit.height)) return;
    // The smaller ratio wins, so both sides fit. A label of 200 by 50 at scale 1 in a box of 100
    // by 40 gives 0.5 and 0.8; it takes 0.5 and becomes 100 by 25.
    label->setScale(std::min(sx * limit.width / w, sy * limit.height / h));
}

} // namespace

void PBase::showInfoDialog() {
    Common::sound.play("Common:popup");
    KXLayerJson* layout = initJson(INFO_LAYOUT);
    if (!layout) return;

    const struct {
        const char* label;
        const char* key;
    } texts[] = {{"contacttext", "infoDialog:contacttext"},
                 {"liketext", "infoDialog:liketext"},
                 {"ratetext", "infoDialog:ratetext"}};
    engine::Node* limitBox = layout->getSubNode("text_limited");
    for (const auto& text : texts) {
        engine::Label* label = layout->getSubLabel(text.label);
        if (!label) continue;
        label->setString(messageText(text.key));
        // The box is optional; without it the labels keep their size. Its own scale is counted in,
        // since the content size leaves scaling out.
        if (limitBox) {
            const engine::Size size = limitBox->getContentSize();
            fitInto(label, engine::Size(size.width * limitBox->getScaleX(), size.height * limitBox->getScaleY()));
        }
    }

    // Only the contact and rating buttons and the close button show.
    const bool noRating = KXUtils::getMervoChannel() == "VIVO";
    // Goes through the whole layout by index and skips whatever is not a button. Any button later
    // added to the layout stays hidden unless its name is added to the test below.
    for (int i = 0; i < layout->getSubNodeCount(); ++i) {
        auto* button = dynamic_cast<KXButton*>(layout->getSubNodeByIndex(i));
        if (!button) continue;
        const std::string name = layout->getSubKeyByIndex(i);
        const bool kept = name == "close" || name == "contact_us" || (name == "rate_us" && !noRating);
        if (!kept) button->setVisible(false);
    }

    MVModalDialog* dialog = MVModalDialog::create(layout, true);
    if (!dialog) return;
    // The close button is tagged as the back button too, provided the layout has one.
    if (KXBase* close = layout->setSubNodeOnClick(
            "close",
            [dialog](engine::Node*, KXTouchEvent*) {
                Common::sound.play("Common:close");
                dialog->close(-1);
            },
            s_keepLook, 0, true))
        close->nodeInstance()->setTag(MV_TAG_BACK);
    layout->setSubNodeOnClick(
        "contact_us",
        [](engine::Node*, KXTouchEvent*) {
            Common::sound.play("Common:button");
            // The version is joined on without a separator, so any space or mark between the two
            // must come from the configured text.
            const std::string text = CommonTemplate::commonText("Google:EMAIL_FEEDBACK") +
                                     KXUtils::callaction_retstr(KXAction::APP_VERSION, "");
            KXUtils::callaction_void(KXAction::SEND_EMAIL, text.c_str());
        },
        s_keepLook, 0, true);
    layout->setSubNodeOnClick(
        "rate_us",
        [](engine::Node*, KXTouchEvent*) {
            Common::sound.play("Common:button");
            const std::string storeLink = CommonTemplate::commonText("Google:THIS_APP_STORE_URL");
            KXUtils::promptForRating(nullptr, "", storeLink.c_str(), false);
        },
        s_keepLook, 0, true);

    // The dialog goes onto the running scene when there is one, so it does not follow this node's
    // position or scale; this node is the fallback.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    engine::Node* parent = running ? static_cast<engine::Node*>(running) : this;
    parent->addChild(dialog);
    dialog->show(s_showTypeInfo);
}
