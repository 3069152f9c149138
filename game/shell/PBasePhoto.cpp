/*
 * Takes pictures of the scene and lets the player mail, share or keep them. The camera button and
 * showGamePhoto both hide the interface through onSnapshotBefore, capture the scene, and show the
 * picture with buttons whose clicks arrive in onSnapshotClick, told apart by tag. Closing the
 * picture runs onSnapshotClosed, which brings back what refreshSnapshotUI hid. The contest button
 * leads through a tip, shown once per game, to an e-mail with the screenshot.
 */
#include "game/shell/PBase.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/nodes/ScreenScale.h"
#include "game/config/BuildSettings.h"
#include "game/config/CommonTemplate.h"
#include "game/config/ConfigDataTemplateXml.h"
#include "game/config/MessageTemplate.h"
#include "game/config/TextConfig.h"
#include "game/shell/PBaseZOrder.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SnapshotLayerJsonEx.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/dialog/MVPopupMenu.h"
#include "MVFramework/dialog/MVSnapshotLayer.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float s_contestButtonScale = 0.7f;
constexpr float s_watermarkRight = 150.0f;
constexpr float s_watermarkBottom = 20.0f;
constexpr const char* s_contestVoice = "Common:031";
constexpr int s_showTypeContestTip = 2;

std::string messageText(const char* key) {
    // A missing row gives an empty text, so the caller needs no null check.
    const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::row(key);
    return row ? row->text : std::string();
}

void setLabel(KXLayerJson* layout, const char* name, const char* key) {
    // A layout without a label of this name is left as it is.
    if (engine::Label* label = layout->getSubLabel(name)) label->setString(messageText(key));
}

} // namespace

// The number is padded to three digits, so game 7 gives "game007_contest_tip". The key is stored
// in the user defaults: changing its format would show the tip again to players who have seen it.
std::string PBase::contestTipKey(GameNumber number) {
    char key[32];
    std::snprintf(key, sizeof key, "game%03i_contest_tip", static_cast<int>(number));
    return key;
}

// Saves the last screenshot and returns its path, or an empty string when no file turned up on
// disk. Callers append or pass on the result unchecked, so a failed save costs the picture but not
// the mail or the share; request just names the action in the log.
std::string PBase::savedAttachment(const char* request) {
    const std::string path = KXUtils::saveLastScreenShot(true, false);
    if (!path.empty() && engine::FileUtils::getInstance()->isFileExist(path)) return path;
    engine::Log::debug("KXUtils", "%s: %s", "PBase::savedAttachment",
                       (std::string(request) + " goes without a picture: the screenshot was not saved").c_str());
    return std::string();
}

void PBase::initSnapshot() {
    // The layer is built once and reused for later pictures, so repeated calls add no second set
    // of buttons.
    if (m_snapshotLayer) return;
    m_snapshotLayer = MVSnapshotLayer::create([this](engine::Node* n, KXTouchEvent* e) { onSnapshotClick(n, e); });
    if (!m_snapshotLayer) return;
    m_snapshotLayer->addButton("button/snapshot/close.png", MV_TAG_CLOSE, 1.0f, 0, 0, nullptr, nullptr, 0);
    // One distribution channel gets no contest button; the other buttons are the same for all
    // channels.
    if (KXUtils::getMervoChannel() != "VIVO")
        m_snapshotLayer->addButton("button/snapshot/contest.png", SNAPSHOT_TAG_CONTEST, s_contestButtonScale, 0, 0,
                                   "_", "selected", 0);
    m_snapshotLayer->addButton("button/snapshot/facebook.png", SNAPSHOT_TAG_SHARE, s_contestButtonScale, 0, 0, "_",
                               "selected", 0);
    m_snapshotLayer->addButton("button/snapshot/email.png", SNAPSHOT_TAG_EMAIL, s_contestButtonScale, 0, 0, "_",
                               "selected", 0);
    m_snapshotLayer->addButton("button/snapshot/photos.png", SNAPSHOT_TAG_PHOTOS, s_contestButtonScale, 0, 0, "_",
                               "selected", 0);
    addChild(m_snapshotLayer, PBaseZOrder::SNAPSHOT_LAYER);
}

void PBase::onCameraButtonClick(engine::Node*, KXTouchEvent*) {
    // Presses that follow each other within CAMERA_INTERVAL_MS are dropped, so a double tap takes
    // one picture.
    if (KXUtils::canClick("camera", CAMERA_INTERVAL_MS)) showSnapshot(nullptr);
}

// The order matters: the interface is hidden first, the watermark is added just for the capture
// and removed right after it. The interface stays hidden while the picture is up and returns in
// onSnapshotClosed.
void PBase::showSnapshot(const char*) {
    onSnapshotBefore();
    Common::sound.play("Common:camera");
    engine::Sprite* watermark = engine::Sprite::create(WATERMARK_FILE);
    if (watermark) {
        watermark->setScale(screenScale().m_toScaleHeight);
        // Anchored at its bottom right corner, so the margins count from there: with a visible
        // right edge at 1000 the watermark ends at x = 850, 20 above the bottom, whatever its
        // scaled width.
        watermark->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        watermark->setPosition(m_visibleRect.getMaxX() - s_watermarkRight, m_visibleOrigin.y + s_watermarkBottom);
        addChild(watermark, PBaseZOrder::SNAPSHOT_LAYER);
    }
    if (m_snapshotLayer) {
        m_snapshotLayer->snapShow(this, engine::Rect(), true, true);
        if (engine::Sprite* photo = m_snapshotLayer->getSnapshotSprite()) {
            // With blending off the photo's pixels replace what lies behind them, so alpha values
            // left in the capture do not let the scene shine through.
            photo->setBlendFunc(engine::BlendFunc::DISABLE);
            photo->setOpacityModifyRGB(true);
        }
    }
    if (watermark) watermark->removeFromParentAndCleanup(true);
    onSnapshotAfter();
}

// Shared by the snapshot layer and the photo dialog, so a button added to either needs a tag
// handled here; unknown tags do nothing.
void PBase::onSnapshotClick(engine::Node* node, KXTouchEvent*) {
    if (!node) return;
    switch (node->getTag()) {
    case SNAPSHOT_TAG_EMAIL: {
        KXUtils::umengEvent0("email");
        Common::sound.play("Common:button");
        std::string text = CommonTemplate::commonText("Google:EMAIL_SHARE");
        // The store address goes into the template's %s before the picture's path is appended, so
        // the replacement cannot touch the path.
        KXUtils::replaceAll(text, "%s", CommonTemplate::commonText("Google:THIS_APP_STORE_URL_LONG").c_str());
        text += savedAttachment("the share e-mail");
        KXUtils::callaction_void(KXAction::SEND_EMAIL, text.c_str());
        break;
    }
    case SNAPSHOT_TAG_SHARE: {
        Common::sound.play("Common:button");
        const std::string path = savedAttachment("the share");
        KXUtils::sharePhoto(path.c_str(), "", BuildSettings::SOCIAL_APP_ID);
        break;
    }
    case SNAPSHOT_TAG_PHOTOS:
        // Throttled so that quick repeated taps do not put the same picture into the album several
        // times.
        if (!KXUtils::canClick("photos", ALBUM_INTERVAL_MS)) break;
        KXUtils::umengEvent0("SaveToPhotos");
        Common::sound.play("Common:button");
        KXUtils::saveLastScreenShotToSystemAlbum(ALBUM_NAME, true, false);
        break;
    case SNAPSHOT_TAG_CONTEST:
        TNUtils::playVoice(s_contestVoice, 0.0f, 0.0f);
        showContestDialog();
        break;
    case MV_TAG_CLOSE:
        Common::sound.play("Common:close");
        // The contest voice may outlast the picture, so closing turns its volume down to zero if
        // it is still playing.
        if (Common::sound.isPlaying(s_contestVoice)) Common::sound.setVolumeFadeTo(s_contestVoice, 0.0f, 0.0f, 0.0f, true);
        onSnapshotClosed();
        break;
    default: break;
    }
}

void PBase::onSnapshotBefore() { refreshSnapshotUI(false); }

void PBase::onSnapshotClosed() {
    // The interface is restored before the advertisement is requested.
    refreshSnapshotUI(true);
    Common::showChartBoost(static_cast<KXChartboostLocation>(0), true, false);
}

// Hides or restores the interface around a picture. The layers are simply switched, so they come
// back visible whatever they were before; the buttons get back the visibility saved when they were
// hidden. Null entries are skipped, since a scene need not have all of these parts.
void PBase::refreshSnapshotUI(bool show) {
    engine::Node* layers[] = {m_popupMenu, m_adBanner, m_starProgressBar, m_tipLayer};
    for (engine::Node* layer : layers)
        if (layer) layer->setVisible(show);
    KXButton* buttons[] = {m_crownButton, m_heart, m_homeButton, m_cameraButton, m_nextButton};
    for (KXButton* button : buttons) {
        if (!button) continue;
        if (show) {
            button->restoreSavedVisible();
        } else {
            // Saved before hiding; the other way round, the hidden state would be saved and the
            // button would not come back.
            button->saveCurrentVisible();
            button->setVisible(false);
        }
    }
    if (show)
        showGameAds();
    else
        KXUtils::hideAds();
    refreshAdBanner(0.0f);
}

// Takes the picture of a finished game and shows it in a dialog. Touches are blocked from here
// until the dialog stands, and the early exit without a node lifts the block again. With keepHome
// the player can still leave from the photo.
void PBase::showGamePhoto(engine::Node* node, bool keepHome) {
    m_photoShowing = true;
    m_touchBlockLayer->setEnabled(true, true);
    if (!node) {
        m_touchBlockLayer->setEnabled(false, true);
        return;
    }
    // Plain visibility: the snapshot hooks below save and give back what is visible.
    if (m_cameraButton) m_cameraButton->setVisible(false);
    pauseGame();

    // Used when the scene has no "takepic" box: a rectangle of fixed size centred on the visible
    // area.
    engine::Rect rect(m_visibleRect.getMidX() - PHOTO_FALLBACK_WIDTH / 2, m_visibleRect.getMidY() - PHOTO_FALLBACK_HEIGHT / 2,
                      PHOTO_FALLBACK_WIDTH, PHOTO_FALLBACK_HEIGHT);
    if (engine::Node* box = m_sceneJson ? m_sceneJson->getSubNode("takepic") : nullptr) {
        // The box is given in its parent's space; the capture takes world space.
        const engine::Rect local = box->getBoundingBox();
        engine::Node* parent = box->getParent();
        // Two opposite corners are converted instead of origin and size, so the parent's scale is
        // taken into account.
        const engine::Vec2 a = parent ? parent->convertToWorldSpace(local.origin) : local.origin;
        const engine::Vec2 b = parent ? parent->convertToWorldSpace(engine::Vec2(local.getMaxX(), local.getMaxY()))
                                      : engine::Vec2(local.getMaxX(), local.getMaxY());
        // A mirrored parent can swap the corners, hence the minimum and the absolute difference: a
        // = (300, 100) and b = (100, 250) give origin (100, 100) and size 200 x 150.
        rect = engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }

    Common::sound.play("Common:camera");
    KXUtils::hideAds();
    // Has to come before the capture, or the buttons and bars would be in the picture.
    onSnapshotBefore();
    Common::sound.play("Common:013");

    engine::Texture2D* texture = KXUtils::captureScreen(node, rect, false);
    // One below the top layer's z-order, so what is put at TOP_LAYER stays above the photo.
    m_photoDialog = SnapshotLayerJsonEx::snapShow(PHOTO_LAYOUT, texture, this, PBaseZOrder::TOP_LAYER - 1);
    if (m_photoDialog)
        m_photoDialog->setOnButtonClick([this](engine::Node* n, KXTouchEvent* e) { onSnapshotClick(n, e); });

    // The hook above has hidden the home button, so it is set again here according to keepHome.
    if (m_homeButton) m_homeButton->setVisible(keepHome);
    m_touchBlockLayer->setEnabled(false, true);
    createHomeAndNextButton();
    // The photo's own home button stands in for the home button when the scene keeps it.
    if (keepHome && m_photoHomeButton) showCommonButton(m_photoHomeButton, 0.0f, BUTTON_ACTION_AT_ONCE);
}

// The first press in a game shows the tip, whose "go" button opens the mail; later presses in the
// same game open the mail directly.
void PBase::showContestDialog() {
    Common::sound.play("Common:button");
    const std::string key = contestTipKey(getGameNumber());
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (store->getBoolForKey(key, false)) {
        showContest();
        return;
    }
    // Marked as seen before the layout is built: if the layout fails to load, the next press goes
    // straight to the mail instead of failing again. The flush writes the mark out at once.
    store->setBoolForKey(key, true);
    store->flush();

    KXLayerJson* layout = initJson(CONTEST_TIP_LAYOUT);
    if (!layout) return;
    setLabel(layout, "word001", "showtips:word001");
    setLabel(layout, "title", "showtips:title");
    setLabel(layout, "title002", "showtips:title002");
    setLabel(layout, "gotitle", "showtips:go");
    MVModalDialog* dialog = MVModalDialog::create(layout, true);
    if (!dialog) return;
    addChild(dialog, PBaseZOrder::CONTEST_TIP);
    dialog->show(s_showTypeContestTip);
    const int keepLook = 2;
    layout->setSubNodeOnClick(
        "cancel",
        [dialog](engine::Node*, KXTouchEvent*) {
            dialog->close(-1);
            Common::sound.play("Common:close");
        },
        keepLook, 0, true);
    layout->setSubNodeOnClick(
        "go",
        [this, dialog](engine::Node*, KXTouchEvent*) {
            // The dialog is closed before the mail is opened, so the player does not come back to
            // the tip.
            dialog->close(-1);
            Common::sound.play("Common:button");
            showContest();
        },
        keepLook, 0, true);
}

void PBase::showContest() {
    const TextConfig* row = ConfigDataTemplate<TextConfig>::row("contest_email");
    // Without the text row the mail consists of the picture's path alone.
    std::string text = row ? row->text : std::string();
    text += savedAttachment("the contest e-mail");
    KXUtils::callaction_void(KXAction::SEND_EMAIL, text.c_str());
}
