/*
 * Handles the dressing phase, in which the player fills the stage with a background, characters,
 * pets and particles. The picker's callbacks lead to changeTool, which sorts an item by category
 * and index; for characters, changeNpc then adds or removes a Model. m_models is the list of who
 * is on stage and is matched with picker items by name, while m_dorra points to the one who
 * receives the chosen guitar. A new model gets its place, animations and touch rules in turn, and
 * moveTouchArea keeps later drags within bounds.
 */
#include "game/scenes/music/stage/P006.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/config/ConfigDataTemplateXml.h"
#include "game/config/MessageTemplate.h"
#include "game/config/items/ScrollItemsConfig.h"
#include "game/widgets/Model.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/ScrollLayer.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/label/Label.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Director.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr const char* NPC_CATEGORY = "p006_npc";
constexpr const char* PET_CATEGORY = "p006_monster";
constexpr const char* BG_CATEGORY = "p006_bg";
constexpr const char* PARTICLE_CATEGORY = "p006_particle";
// All models share this z order, so which of them is in front depends on their order among equals.
constexpr int MODEL_Z = 100;
constexpr float MIN_ZOOM = 0.4f;
constexpr float MAX_ZOOM = 1.5f;

struct Reaction {
    const char* name;
    const char* instrument;
    const char* voice;
};

constexpr std::array<Reaction, 9> REACTIONS = {{
    {"dorra", "P006:022", "P006:018"},
    {"tovi", "P006:022", "P006:019"},
    {"fguest_a", "P006:022", "P006:014"},
    {"fguest_b", "P006:022", "P006:014"},
    {"fguest_c", "P006:022", "P006:014"},
    {"nina", "P006:023", "P006:017"},
    {"bella", "P006:023", "P006:016"},
    {"mguest_a", "P006:024", "P006:015"},
    {"mguest_b", "P006:024", "P006:015"},
}};

// Finds the sounds for a character by name. An unknown name gets a default pair, so callers need
// not handle a failed search.
Reaction reactionOf(const std::string& name) {
    for (const Reaction& r : REACTIONS)
        if (name == r.name) return r;
    return {"", "P006:024", "P006:014"};
}

int itemIndexOf(engine::Node* item) {
    KXBase* kx = KXBase::convertToKXBase(item);
    return kx ? static_cast<int>(kx->getUserTag()) : 0;
}

std::string itemCategoryOf(engine::Node* item) {
    KXBase* kx = KXBase::convertToKXBase(item);
    return kx ? kx->getUserString() : std::string();
}

// The length check comes first, because the subtraction would wrap around for a text shorter than
// the tail.
bool endsWith(const std::string& text, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// Fills the layout's text from the message table. Without a layout, a label or a row the text
// stays as it is.
void showMessage(KXLayerJson* layout, const char* key) {
    engine::Label* label = layout ? layout->getSubLabel("text") : nullptr;
    if (!label) return;
    MessageTemplate::InitData();
    if (const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::row(key)) label->setString(row->text);
}

} // namespace

// Spreads characters outwards from the middle column 5, switching sides: counts 0, 1 and 2 give
// columns 5, 4 and 6. Counts above 14 reuse the last column, 12.
int P006::placementColumn(int count) {
    static constexpr std::array<int, 15> COLUMNS = {5, 4, 6, 3, 7, 2, 8, 1, 9, 0, 10, -1, 11, -2, 12};
    return COLUMNS[static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(COLUMNS.size()) - 1))];
}

// Turns the column into a world position 200 above the bottom. At a visible width of 1334 a column
// is 1134 / 15 = 75.6 wide, so column 4 stands 75.6 left of the middle and the outermost ones, -2
// and 12, about 529 to either side.
engine::Vec2 P006::placementPosition(int count) const {
    const int column = placementColumn(count);
    return engine::Vec2(m_visibleRect.getMidX() + static_cast<float>(column - 5) * (m_visibleRect.size.width - 200) / 15,
                        200);
}

// ---- the picker of the dressing phase

void P006::initThingUi() {
    ScrollDoubleLayer* picker = ScrollDoubleLayer::create(DIRECTION_RIGHT, this);
    if (!picker) return;
    // Stored before the callbacks are set, since the handlers reach the picker through this
    // member.
    m_thingPicker = picker;
    picker->updataCloseBtn();
    picker->initCategoryIcons(4, 20, 0, {BG_CATEGORY, NPC_CATEGORY, PET_CATEGORY, PARTICLE_CATEGORY});
    picker->m_onItemClick = [this](engine::Node* n, KXTouchEvent* e) { onItemDragEnd(n, e); };
    picker->m_onItemTouchEnded = [this](engine::Node* n, KXTouchEvent* e) { onItemDragEnd(n, e); };
    picker->m_onItemDragOut = [this](engine::Node* n, KXTouchEvent* e) { setItemTouchBegin(n, e); };
    picker->m_onCategoryClick = [this](engine::Node* n, KXTouchEvent* e) { onCateClickCallback(n, e); };
    picker->setItemIsSelected(NPC_CATEGORY, 1, true, nullptr);
}

void P006::onCateClickCallback(engine::Node* category, KXTouchEvent* event) {
    (void)event;
    if (m_thingPicker) m_thingPicker->clickedCategory(dynamic_cast<KXSprite*>(category), true);
}

// Decides whether the node under the finger is shown when an item is pulled out. It stays hidden
// for the photo entry, which has no picture to place, and for a character already on stage, whose
// drop means removal.
void P006::setItemTouchBegin(engine::Node* item, KXTouchEvent* event) {
    (void)event;
    hideHint();
    engine::Node* drag = ScrollBaseLayer::dragNodeOf(item);
    if (!drag) return;
    const std::string category = itemCategoryOf(item);
    if (category == BG_CATEGORY && itemIndexOf(item) == 1)
        drag->setVisible(false);
    else if (category == NPC_CATEGORY || category == PET_CATEGORY)
        drag->setVisible(!isModelInScene(item));
}

void P006::onItemDragEnd(engine::Node* item, KXTouchEvent* event) {
    (void)event;
    if (!item) return;
    // Holds the item for the whole handler, because it is used again after changeTool has run.
    engine::RefPtr<engine::Node> keep(item);
    hideHint();
    if (m_guitarPicker) m_guitarPicker->stopDragTip();
    changeTool(item);
    if (m_thingPicker) m_thingPicker->resumeScroll(item);
}

// Sends an item to the right action. Index 1 of a category ending in "bg" is tested before the
// general background case, since it picks a photo from the device and would otherwise be treated
// as a normal background.
void P006::changeTool(engine::Node* item) {
    const std::string category = itemCategoryOf(item);
    const int index = itemIndexOf(item);
    if (index == 1 && endsWith(category, "bg")) {
        selectBgFromDevice_2();
        Common::sound.setVolumeFadeTo("Common:010", 0, 0, 0, true, nullptr);
        if (m_thingPicker) m_thingPicker->resumeScroll(item);
    } else if (category == BG_CATEGORY) {
        changeBg(item);
    } else if (category == NPC_CATEGORY || category == PET_CATEGORY) {
        changeNpc(item);
    } else if (category == PARTICLE_CATEGORY) {
        // The selected state belongs to the cell around the icon, so it is read from the parent
        // and passed on to setParticle.
        auto* cell = dynamic_cast<KXBase*>(item->getParent());
        setParticle(index, cell && cell->isSelected(), false);
    }
}

// The name comes from the picker's configuration and is the key compared with m_name. It is empty
// for something that is not a sprite, which isModelInScene takes as not on stage.
std::string P006::characterNameOf(engine::Node* item) const {
    auto* icon = dynamic_cast<KXSprite*>(item);
    if (!icon || !m_thingPicker) return {};
    return m_thingPicker->getItemConfig(icon).name;
}

bool P006::isModelInScene(engine::Node* item) const {
    const std::string name = characterNameOf(item);
    if (name.empty()) return false;
    return std::any_of(m_models.begin(), m_models.end(), [&](const engine::RefPtr<Model>& m) { return m->m_name == name; });
}

// Works as a switch: a character on stage is taken off, another is added. At MAX_MODELS the item
// is deselected again and the crowd dialog appears, so the picker keeps matching the stage.
void P006::changeNpc(engine::Node* item) {
    const std::string category = itemCategoryOf(item);
    const int index = itemIndexOf(item);
    if (isModelInScene(item)) {
        removeModel(item);
        if (m_thingPicker) m_thingPicker->setItemIsSelected(category, index, false, nullptr);
        return;
    }
    if (m_models.size() >= MAX_MODELS) {
        Common::sound.play("P006:012");
        if (m_thingPicker) m_thingPicker->setItemIsSelected(category, index, false, nullptr);
        if (m_crowdDialog) m_crowdDialog->show(2);
        return;
    }
    engine::Node* node = ScrollBaseLayer::dragNodeOf(item);
    auto* icon = dynamic_cast<KXSprite*>(item);
    // A tap leaves no dragged node, so one is created here and both ways continue with the same
    // kind of node.
    if (!node && m_thingPicker && icon) node = m_thingPicker->createDragoutNode(icon);
    // Taken before the item's user object is cleared, so the model survives even if that object
    // held the last reference.
    engine::RefPtr<engine::Node> keep(node);
    item->setUserObject(nullptr);
    if (auto* model = dynamic_cast<Model*>(node)) addModel(model);
}

// Puts a model on stage. One that was dragged already has a parent and is moved over to the
// layout, while one from a tap has none and gets the next free place.
void P006::addModel(Model* model) {
    if (!model || !m_sceneJson) return;
    engine::RefPtr<Model> keep(model);
    model->stopAllActions();
    model->setOpacity(255);
    model->setScale(0.5f);
    if (model->getParent()) {
        TNUtils::reorderNodeToOtherParent(model, m_sceneJson, MODEL_Z);
        // Set again after the change of parent, so the model starts at 0.5 whatever the move did
        // to its scale.
        model->setScale(0.5f);
    } else {
        m_sceneJson->addChild(model, MODEL_Z);
        // The count is taken before the model joins m_models, so the first character gets count 0
        // and the middle column. The world position is set after addChild because it depends on
        // the parent.
        model->setWorldPosition(placementPosition(static_cast<int>(m_models.size())));
    }
    model->setVisible(true);
    if (model->isAnimal()) {
        model->setOnClick([](engine::Node*, KXTouchEvent*) { Common::sound.play("P006:020"); });
    } else {
        addOnclickedEvent4Model(model);
    }
    addModelAnimation(model);
    addModelTouchEvent(model);
    m_models.emplace_back(model);
    // The pinch hint appears once, for the first model that is not an animal; pets leave it
    // pending.
    if (m_pinchTipPending && !model->isAnimal()) {
        m_pinchTipPending = false;
        m_pinchTip = TNTipHelper::playFingerPinchTip(GameNumber_MusicStage, this, model->getWorldPosition(), 0);
    }
}

void P006::removeModel(engine::Node* item) {
    const std::string name = characterNameOf(item);
    auto it = std::find_if(m_models.begin(), m_models.end(), [&](const engine::RefPtr<Model>& m) { return m->m_name == name; });
    if (it == m_models.end()) return;
    // This reference keeps the model alive between its removal from the list and from the scene.
    engine::RefPtr<Model> model = *it;
    m_models.erase(it);
    // Without this, chooseGuitar would go on using a character who has left. The guitar path
    // itself stays stored for her return.
    if (model.get() == m_dorra) m_dorra = nullptr;
    model->removeFromParentAndCleanup(true);
    // The caches are cleaned a moment later, when the local reference above has gone and the
    // skeleton data may have become unused.
    KXUtils::delayExecute(0.1f, [](float) {
        KXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
        engine::Director::getInstance()->purgeCachedData();
    });
}

void P006::addModelAnimation(Model* model) {
    model->setAutoAnimationEnable(true, 6.0f, 10);
    model->setClickAnimationEnable(model->isAnimal(), 0);
    model->setAutoAnimationFromConfig();
    model->setClickAnimationFromConfig();
    model->m_tapParticle = "particles/love.plist";
    // The first model to arrive gets neither particle nor sound; later ones get both.
    if (m_firstEffectPending) {
        m_firstEffectPending = false;
    } else {
        TNUtils::playParticle(model->isAnimal() ? "pets" : "character", model, PARTICLE_Z);
        Common::sound.play("Effect:magic");
    }
    if (model->m_name == "dorra") {
        model->m_tapVoice = "Common:035";
        if (!m_dorra) m_dorra = model;
        // Restores a guitar chosen earlier, as a new model starts with its own texture in that
        // slot.
        if (!m_guitarPicture.empty())
            if (KXSkeletonAnimation* skeleton = model->getSkeleton())
                skeleton->setSlotTexture("jita", m_guitarPicture, "RGBA8888", false);
    }
}

void P006::addModelTouchEvent(Model* model) {
    // The anchor is moved to the centre so that zooming and rotating turn around the middle of the
    // figure.
    TNUtils::setNodeNewAnchorPoint(model, engine::Vec2(0.5f, 0.5f));
    model->setLocalZOrder(MODEL_Z);
    model->noClickMoveEffect();
    model->setMoveAble(true);
    model->setZoomAble(true, false);
    model->setRotateAble(true, false);
    model->setZoomMinScale(MIN_ZOOM);
    model->setZoomMaxScale(MAX_ZOOM);
    model->setOnTouchAble([model](engine::Node*, KXTouchEvent*) {
        // Reordering with the same z puts the touched model behind the others in the child list,
        // and so in front on screen.
        if (engine::Node* parent = model->getParent()) parent->reorderChild(model, MODEL_Z);
        return true;
    });
    // Moves the model here by the touch's delta, through moveTouchArea, and returns false in both
    // cases so that the position set here is the one that counts.
    model->setOnWillMoveTo([this, model](engine::Node*, KXTouchEvent* event) {
        if (!event) return false;
        engine::Vec2 point = model->getPosition() + engine::Vec2(event->deltaX, event->deltaY);
        model->setPosition(moveTouchArea(point, model));
        return false;
    });
    model->setOnTouchEnded([model](engine::Node*, KXTouchEvent*) {
        // Keeps the model alive while its own listener is taken off and added again inside the
        // callback.
        engine::RefPtr<Model> keep(model);
        model->touchesEnded({}, nullptr);
        model->removeTouchEventListener();
        model->autoAddTouchEventListener();
    });
}

// Limits a position in layout coordinates, changing the caller's point as well as returning it.
// With the layout at the origin at scale 1, a window height of 750 and a model 400 high, a
// character may move from y -50 to 850 and so partly leave the screen, while a pet stays between
// 50 and 710.
engine::Vec2 P006::moveTouchArea(engine::Vec2& point, Model* model) const {
    if (!model || !m_sceneJson) return point;
    const float h = model->getBoundingBox().size.height;
    const bool pet = model->isAnimal();
    const float a = pet ? -0.1f : 0.15f;
    const float b = pet ? -0.1f : 0.25f;
    const float lowY = m_sceneJson->convertToNodeSpace(engine::Vec2(0, 10 - a * h)).y;
    const float highY = m_sceneJson->convertToNodeSpace(engine::Vec2(0, b * h)).y + m_winSize.height;
    const float leftX = m_sceneJson->convertToNodeSpace(engine::Vec2(0, 0)).x;
    const float rightX = leftX + m_winSize.width;
    // The lower bound is applied last and wins if a very tall model makes the two limits cross.
    point.y = std::max(std::min(point.y, highY), lowY);
    point.x = std::max(std::min(point.x, rightX), leftX);
    return point;
}

// Gives a character its tap reaction: instrument sound, strum, hearts and voice. A tap during a
// strum is ignored, so the sounds do not pile up. Both addModel and chooseGuitar call this.
void P006::addOnclickedEvent4Model(Model* model) {
    model->noClickMoveEffect();
    model->setOnClick([this, model](engine::Node*, KXTouchEvent*) {
        KXSkeletonAnimation* skeleton = model->getSkeleton();
        if (skeleton) {
            const std::string current = skeleton->getAnimationName(0);
            if (current == "aniGuitarclick002" || current == "aniGuitarclick001") return;
        }
        const Reaction reaction = reactionOf(model->m_name);
        Common::sound.play(reaction.instrument);
        model->playAnimation(m_strumToggle ? "aniGuitarclick001" : "aniGuitarclick002", false, 0);
        // The switch belongs to the scene, not to a character, so the two strums alternate across
        // taps on different characters.
        m_strumToggle = !m_strumToggle;
        // The middle of the window is the fallback for the hearts when there is no skeleton or no
        // "zui" bone.
        engine::Vec2 place(m_winSize.width / 2, m_winSize.height / 2);
        if (skeleton && !model->isAnimal())
            if (skeleton->findBone("zui")) place = convertToNodeSpace(skeleton->getBoneWorldPosition("zui"));
        if (engine::ParticleSystemQuad* love = TNUtils::playParticle("love", this, PARTICLE_Z)) {
            love->setGlobalZOrder(5);
            love->setPosition(place + engine::Vec2(10, 20));
        }
        if (skeleton)
            skeleton->setCompleteListener([model](int track, int, KXSkeletonAnimation*) {
                // Goes back to the looping idle when track 0 ends; without it the strum, played
                // once, would have nothing after it.
                if (track == 0) model->playAnimation("aniGuitaridle", true, 0);
            });
        TNUtils::playVoice(reaction.voice, 0, 3);
    });
}

// Builds the dialog ahead of time, and changeNpc shows it when the stage is full. If the layout or
// dialog cannot be made, the member is not set here, which is why changeNpc tests it.
void P006::initCrowdDialog() {
    KXLayerJson* layout = initJson(CROWD_LAYOUT);
    if (!layout) return;
    showMessage(layout, "crowd:text");
    MVModalDialog* dialog = MVModalDialog::create(layout, false);
    if (!dialog) return;
    m_crowdDialog = dialog;
    addChild(dialog, 8001);
    // Both buttons just close the dialog; making room is left to the player.
    for (const char* name : {"cancel", "ok"})
        if (KXBase* button = KXBase::convertToKXBase(layout->getSubSprite(name)))
            button->setOnClick([dialog](engine::Node*, KXTouchEvent*) {
                dialog->close(-1);
                Common::sound.play("Common:close");
            });
}
