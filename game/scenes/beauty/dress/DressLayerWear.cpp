/*
 * Turns taps and drops on picker items into outfit changes and plays the reaction to them. Both
 * dressItemClicked and dressItemDragEnd end in changeDressup, which updates the model, and for a
 * put-on goes through playParticle to the effects and the character's animation. An index of 0
 * means taking the category off. playParticle also records the category in m_wornCategories, from
 * which currentStars works out the star bar.
 */
#include "game/scenes/beauty/dress/DressLayer.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/config/ConfigDataTemplate.h"
#include "game/config/DressConfig.h"
#include "game/widgets/Model.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/base/KXBase.h"
#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/composite/Spawn.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/Hide.h"
#include "engine/actions/interval/FadeTo.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/particles/ParticleSystemQuad.h"

#include <cstdio>
#include <initializer_list>

namespace {

// Matching by ending lets "dorra_dress", "fguest_dress" and "mguest_dress" share one branch.
bool endsWith(const std::string& text, const char* suffix) {
    const std::string s(suffix);
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

// The list must not be empty: the fallback to entry 0 needs at least one name. Returning the
// pointer is fine after the list is gone because the callers pass string literals.
const char* pickOne(std::initializer_list<const char*> names) {
    const int n = static_cast<int>(names.size());
    int i = KXUtils::randomInt(n);
    if (i < 0 || i >= n) i = 0;
    return *(names.begin() + i);
}

// Takes a world position and converts it to the parent's space, so the parent must not be null.
engine::ParticleSystemQuad* effectAt(const char* file, engine::Node* parent, const engine::Vec2& world, int z) {
    const std::string path = std::string("particles/") + file;
    return KXUtils::playParticle(path.c_str(), parent, z, true, false, parent->convertToNodeSpace(world), 1.0f, 0.0f);
}

} // namespace

// Reads a config text such as "{12, -30}" as the point (12, -30) in the skeleton's space, or the
// model's when it has no skeleton, and converts it to world space. A missing row or a text without
// two numbers leaves the default point, and without a model the point comes back unconverted.
engine::Vec2 DressLayer::dropPointOf(const std::string& category, bool forEffect) const {
    engine::Vec2 local;
    if (const DressConfig* row = ConfigDataTemplate<DressConfig>::row(category)) {
        float x = 0, y = 0;
        if (std::sscanf(row->dropPoint.c_str(), " { %f , %f }", &x, &y) == 2) local = engine::Vec2(x, y);
    }
    engine::Vec2 world = local;
    if (m_model) {
        engine::Node* space = m_model->getSkeleton() ? static_cast<engine::Node*>(m_model->getSkeleton()) : m_model;
        world = space->convertToWorldSpace(local);
        // Added after the conversion, so the 50 points are world units and do not scale with the
        // model.
        if (forEffect && m_model->m_name == "nina") world.y += 50;
    }
    return world;
}

void DressLayer::dressItemClicked(engine::Node* item, KXTouchEvent*) {
    auto* icon = dynamic_cast<KXBase*>(item);
    if (!icon) return;
    auto* cell = dynamic_cast<KXBase*>(item->getParent());
    // The cell's selected state decides the direction: an icon with tag 3 gives 3 in a selected
    // cell and 0, which takes the item off, in an unselected one.
    const int index = cell && cell->isSelected() ? static_cast<int>(icon->getUserTag()) : 0;
    changeDressup(icon->getUserString(), index);
}

void DressLayer::dressItemDragEnd(engine::Node* item, KXTouchEvent* event) {
    auto* icon = dynamic_cast<KXBase*>(item);
    if (!icon || !m_picker) return;
    const std::string category = icon->getUserString();
    const int index = static_cast<int>(icon->getUserTag());
    engine::Node* follower = ScrollBaseLayer::dragNodeOf(item);
    // Holds the item until the last copy of release is gone, since the callbacks below run after
    // this method has returned.
    engine::RefPtr<engine::Node> keep(item);
    auto release = [this, keep] {
        if (m_picker) m_picker->resumeScroll(keep.get());
    };
    if (!follower) {
        // With no follower there is nothing to animate, yet scrolling still has to resume.
        release();
        return;
    }
    const bool onModel = m_model && event && event->touch && m_model->containsTouchLocation(event->touch);
    if (onModel) {
        engine::Vec2 target = dropPointOf(category, false);
        // The drop point is in world space, while MoveTo works in the space of the follower's
        // parent.
        if (engine::Node* parent = follower->getParent()) target = parent->convertToNodeSpace(target);
        // The outfit changes only after the 0.1 second flight, when the follower is hidden, and
        // scrolling resumes last.
        follower->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(0.1f, target), engine::FadeTo::create(0.1f, 255)),
            engine::Hide::create(), engine::CallFunc::create([this, category, index, release] {
                changeDressup(category, index);
                release();
            })));
    } else {
        // The drag marked the cell; the marks go back to what is worn.
        const int worn = m_model ? m_model->getCategorySelectedIndex(category) : 0;
        // With item 2 worn and item 5 dragged, 5 loses its mark and 2 gets it back; with nothing
        // worn, 5 is only unmarked. Dragging the worn item itself needs no correction.
        if (worn != index) {
            m_picker->setItemIsSelected(category, index, false, nullptr);
            if (worn > 0) m_picker->setItemIsSelected(category, worn, true, nullptr);
        }
        TNActionHelper::restoreNodeToSavedProperty(follower, 0.3f, release);
    }
}

void DressLayer::changeDressup(const std::string& category, int index) {
    if (!m_model) return;
    // Both conditions must hold for a skip, so choosing the same item again goes through once
    // another category was the last one changed.
    if (m_model->getCategorySelectedIndex(category) == index && m_model->m_lastDressCategory == category) return;
    m_model->changeDressUp(category, index, false);
    if (index > 0) {
        playParticle(category, category == "dorra_hair");
        showCommonButton(m_nextButton, 0, BUTTON_ACTION_FADE_IN);
    }
    // Comes after playParticle, so a category put on just now is already counted; taking an item
    // off reaches this line too.
    if (m_starProgressBar) m_starProgressBar->lightToStar(currentStars(), true, true);
}

void DressLayer::playParticle(const std::string& category, bool force) {
    // The interval check is asked first even when force is set, so force overrides its answer but
    // not the call. A put-on turned down here plays nothing and leaves both counts unchanged.
    if (!TNUtils::canClick(category.c_str(), EFFECT_INTERVAL_MS) && !force) return;
    // Taking the item off later through changeDressup does not remove this entry, so the category
    // still counts towards the stars.
    m_wornCategories[category] = 1;
    // Four counted put-ons pass silently; the fifth resets the count to 0 and speaks the
    // character's line.
    if (++m_wearCount >= VOICE_EVERY) {
        m_wearCount = 0;
        noOperationCallback();
    }
    const engine::Vec2 drop = dropPointOf(category, true);
    if (endsWith(category, "dress")) {
        const auto points = KXUtils::readBezierPonitsFromPlist(PATH_FILE, 10, 8);
        auto actions = KXUtils::readBezierActionPlist(PATH_FILE, 0.15f, false);
        // These checks protect the reads of points[0][0] and actions[0] below; when one fails,
        // only the trail is left out.
        if (m_sceneJson && !points.empty() && !points[0].empty() && !actions.empty()) {
            const std::string path = "particles/change01.plist";
            if (engine::ParticleSystemQuad* trail = KXUtils::playParticle(path.c_str(), m_sceneJson, EFFECT_Z, true, false,
                                                                        points[0][0], 1.0f, 0.0f)) {
                if (m_model && m_model->getParent()) trail->setLocalZOrder(m_model->getParent()->getLocalZOrder() + 100);
                std::vector<engine::FiniteTimeAction*> steps(actions[0].begin(), actions[0].end());
                // The callback shares ownership of the emitter, so it can still be stopped when
                // the path ends.
                engine::RefPtr<engine::ParticleSystemQuad> held(trail);
                steps.push_back(engine::CallFunc::create([held] { held->stopSystem(); }));
                if (engine::Sequence* run = engine::Sequence::create(steps)) trail->runAction(run);
            }
        }
        Common::sound.play("P003:008");
        effectAt("change03.plist", this, drop, EFFECT_Z);
        effectAt("change02.plist", this, drop, EFFECT_Z);
    } else {
        Common::sound.play("P003:008");
        effectAt("head002.plist", this, drop, EFFECT_Z);
        effectAt("head003.plist", this, drop, EFFECT_Z);
    }
    if (m_model && m_model->m_name == "dorra") playDorraDressupAnimation(category);
    else playGuestDressupAnimation(category);
}

// The category's ending picks the set of animations: "dorra_hair" is the one case that passes
// true, while "dorra_hat", "dorra_mask" and "dorra_shoes" match no ending and take the last set.
void DressLayer::playDorraDressupAnimation(const std::string& category) {
    if (!m_model) return;
    if (endsWith(category, "dress"))
        m_model->playSpecialAnimation(pickOne({"aniSmile", "aniWow", "aniSalute", "aniNod"}), false);
    else if (endsWith(category, "acc") || endsWith(category, "crown"))
        m_model->playSpecialAnimation(pickOne({"aniHair", "aniSmile", "aniLookup"}), false);
    else if (endsWith(category, "hair"))
        m_model->playSpecialAnimation(pickOne({"aniHair", "aniSmile", "aniLookup"}), true);
    else
        m_model->playSpecialAnimation(pickOne({"aniWow", "aniLookdown"}), false);
}

void DressLayer::playGuestDressupAnimation(const std::string&) {
    if (m_model) m_model->playSpecialAnimation(pickOne({"aniClick", "aniNod", "aniSalute", "aniSmile", "aniShock"}), false);
}

void DressLayer::dressCategoryBellaClicked(engine::Node* icon, KXTouchEvent*) {
    auto* sprite = dynamic_cast<KXSprite*>(icon);
    if (!sprite || !m_picker) return;
    if (sprite->getUserString() == "fguest_cancel") {
        showCommonButton(m_nextButton, 0, BUTTON_ACTION_FADE_IN);
        if (m_model) m_model->showWithDefaultConfig(false);
        // Needed after the reset because the picker's marks do not follow the model by themselves.
        refreshScrollSelectState();
        return;
    }
    m_picker->clickedCategory(sprite, true);
}

// Acts on m_model, whichever model is passed in. The index runs from 1 to 3 and is lowered by one
// for the arrays, so 2 gives "aniNod" for everyone.
void DressLayer::playActorRemarkAnimation(Model*, int index) {
    if (!m_model || index < 1 || index > 3) return;
    static const char* const princess[] = {"aniShake", "aniNod", "aniFunnyface002"};
    static const char* const guest[] = {"aniSad", "aniNod", "aniShock"};
    m_model->playSpecialAnimation(m_model->m_name == "dorra" ? princess[index - 1] : guest[index - 1], true);
}

// Works on the model passed in, not on m_model. Index 1 takes the first reaction and voice, 2 and
// 3 share the second: for "nina", 1 speaks Common:074 and 3 speaks Common:075.
void DressLayer::playNPCRemarkAnimation(Model* model, int index) {
    if (!model || index < 1 || index > 3) return;
    const std::string& name = model->m_name;
    const bool first = index == 1;
    const char* voices[2];
    if (name == "dorra") {
        model->playSpecialAnimation(first ? pickOne({"aniShake", "aniFunnyface004"}) : pickOne({"aniFunnyface002", "aniWow"}),
                                    true);
        voices[0] = "Common:066", voices[1] = "Common:067";
    } else {
        model->playSpecialAnimation(first ? pickOne({"aniShake", "aniSad"}) : pickOne({"aniSmile", "aniNod", "aniShock"}),
                                    true);
        // The comma joins both assignments into one statement, so each branch sets the pair
        // without braces; a semicolon there would break the else chain.
        if (name == "mguest_a" || name == "mguest_b") voices[0] = "Common:072", voices[1] = "Common:073";
        else if (name == "nina") voices[0] = "Common:074", voices[1] = "Common:075";
        else if (name == "bella") voices[0] = "Common:068", voices[1] = "Common:069";
        else voices[0] = "Common:071", voices[1] = "Common:070";
    }
    TNUtils::playVoice(voices[first ? 0 : 1], 0, 0);
}
