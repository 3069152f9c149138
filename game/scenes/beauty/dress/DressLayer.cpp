/*
 * Holds the shared set-up and upkeep of a dress-up scene: building the character and the picker,
 * bringing them on, rating the outfit and handling idle time and photos. A scene creates the model
 * and the menu first, then calls displayCurrentModel, which reveals both after a delay and starts
 * the idle voice. The model's selected indexes are the source for the picker's marks, while
 * m_wornCategories and m_categoryCount feed the star rating.
 */
#include "game/scenes/beauty/dress/DressLayer.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/config/ConfigDataTemplate.h"
#include "game/config/DressConfig.h"
#include "game/widgets/Model.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/FadeTo.h"
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool endsWith(const std::string& text, const char* suffix) {
    const std::string s(suffix);
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

} // namespace

DressLayer::DressLayer() = default;

DressLayer::~DressLayer() {
    m_wornCategories.clear();
    m_models.clear();
}

std::vector<std::string> DressLayer::categoriesOf(eDressMode mode) {
    switch (mode) {
    case eDressMode_Princess: return {"dorra_hair", "dorra_hat", "dorra_mask", "dorra_dress", "dorra_shoes"};
    case eDressMode_FemaleGuest:
    case eDressMode_Bella: return {"fguest_hat", "fguest_dress", "fguest_mask", "fguest_shoes"};
    default: return {"mguest_hat", "mguest_dress", "mguest_mask", "mguest_shoes"};
    }
}

const char* DressLayer::voiceOf(const std::string& name) {
    if (name == "dorra") return "P001:005";
    if (name == "nina") return "P002:013";
    if (name == "bella") return "P002:012";
    if (name == "mguest_a" || name == "mguest_b") return "P002:011";
    return "P002:010";
}

// With four categories, four worn give 3 stars, three give 2, and two or none give 1; with five,
// both three and four give 2. A categoryCount of 0 gives 3 at once, so initScrollMenu must have
// set the count before the rating means anything.
int DressLayer::starsFor(const std::map<std::string, int>& worn, int categoryCount) {
    int n = 0;
    for (const auto& [key, value] : worn)
        if (value > 0 && !endsWith(key, "_cancel")) ++n;
    if (n >= categoryCount) return 3;
    if (n >= 3) return 2;
    return 1;
}

int DressLayer::currentStars() const { return starsFor(m_wornCategories, m_categoryCount); }

// Returns the model without storing it in m_model, so the caller must do that before the other
// methods can act on it. The name must not be null, since voiceOf turns it into a string. A
// missing placeholder is only logged and goes to Model::create as null.
Model* DressLayer::initModel(const char* name) {
    engine::Node* placeholder = m_sceneJson ? m_sceneJson->getChildByName("model") : nullptr;
    if (!placeholder) engine::Log::error("DressLayer", "initModel: the layout has no \"model\" placeholder");
    Model* model = Model::create(placeholder, name, true, false);
    if (!model) return nullptr;
    model->setAutoAnimationFromConfig();
    model->setClickAnimationFromConfig();
    if (placeholder) placeholder->setVisible(false);
    model->m_tapVoice = voiceOf(name);
    return model;
}

void DressLayer::initScrollMenu(eDressMode mode) {
    m_dressMode = mode;
    if (m_picker) {
        m_picker->removeFromParent();
        // Cleared at once, so a failed create below leaves no pointer to the removed picker.
        m_picker = nullptr;
    }
    m_picker = ScrollDoubleLayer::create(DIRECTION_RIGHT, this);
    if (!m_picker) return;
    const std::vector<std::string> keys = categoriesOf(mode);
    m_categoryCount = 0;
    for (const std::string& key : keys)
        if (!endsWith(key, "_cancel")) ++m_categoryCount;
    m_picker->initCategoryIcons(keys, 20, 0);
    // Bella's icons need their own handler because one of them, "fguest_cancel", resets the outfit
    // instead of opening a list.
    if (mode == eDressMode_Bella)
        m_picker->m_onCategoryClick = [this](engine::Node* icon, KXTouchEvent* event) { dressCategoryBellaClicked(icon, event); };
    m_picker->m_onItemClick = [this](engine::Node* item, KXTouchEvent* event) { dressItemClicked(item, event); };
    m_picker->m_onItemTouchEnded = [this](engine::Node* item, KXTouchEvent* event) { dressItemDragEnd(item, event); };
    m_picker->updataCloseBtn();
}

void DressLayer::refreshScrollSelectState() {
    if (!m_picker || !m_model || m_dressMode == eDressMode_Princess) return;
    for (const std::string& category : categoriesOf(m_dressMode)) {
        // Index 0 stands for nothing worn and is passed on as not selected.
        const int index = m_model->getCategorySelectedIndex(category);
        m_picker->setItemIsSelected(category, index, index > 0, nullptr);
    }
}

// The delay runs on the model, but the callback reads m_model and m_picker again when it fires.
// The scroll demo and the idle timer start on the first show only; later calls repeat just the
// fade, effect, picker and animation steps.
void DressLayer::displayCurrentModel(float delay) {
    if (!m_model) return;
    TNUtils::delayExecuteWithNode(m_model, delay, engine::CallFunc::create([this] {
        m_model->runAction(engine::FadeTo::create(0.3f, 255));
        TNUtils::playParticle("character.plist", m_model, EFFECT_Z);
        Common::sound.play("Effect:magic");
        if (m_picker) m_picker->show(true, 0, true);
        if (m_firstShow) {
            m_firstShow = false;
            if (m_picker && m_picker->getItemList()) {
                char key[32];
                // The mode is part of the key, so each mode has its own demo entry.
                std::snprintf(key, sizeof key, "dress_%i", static_cast<int>(m_dressMode));
                TNActionHelper::playScrollBarDemoAction(m_picker->getItemList(), 1.5f, key);
            }
            setNoOperationCallback(m_model->m_name == "dorra" ? PRINCESS_IDLE_SECONDS : GUEST_IDLE_SECONDS,
                                   [this] { noOperationCallback(); });
        }
        m_model->setAutoAnimationEnable(true, 4, 13);
        m_model->setClickAnimationEnable(true, 0);
        refreshScrollSelectState();
    }));
}

// Serves both the idle timer and playParticle, which calls it on every fifth counted put-on; it
// stays silent once the finish has begun.
void DressLayer::noOperationCallback() {
    if (m_finished || !m_model) return;
    TNUtils::playVoice(voiceOf(m_model->m_name), 0, 0);
}

void DressLayer::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    if (!m_picker) return;
    // Must come before the hiding, or the hidden state would be the one restored after the photo.
    m_picker->saveCurrentVisible();
    m_picker->setVisible(false);
}

void DressLayer::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    if (!m_picker) return;
    const std::string& open = m_picker->getCategory();
    if (endsWith(open, "shoes") || endsWith(open, "socks")) KXUtils::hideAds();
    if (!m_picker->isVisible()) m_picker->restoreSavedVisible();
}
