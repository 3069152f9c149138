/*
 * Sets up the hub: a map with a tappable area for each mini-game and the princess in front of it.
 * init builds both and moves the map to the area clicked last, leaving touches off and the
 * princess hidden. showDorra starts a delay that ends in dorraReaction, which shows her and turns
 * touches on. The first accepted tap on an area locks the hub again and, after a delay, goes to
 * that area's scene. The dress flags and the suggestion deck are kept in sceneState, outside the
 * scene object, so static methods can reach them.
 */
#include "game/shell/hub/P009.h"

#include "game/common/Common.h"
#include "game/common/flow/Loading.h"
#include "game/common/flow/SceneRegistration.h"
#include "game/common/helpers/GameUtils.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/common/save/GameSaveData.h"
#include "game/shell/SceneState.h"
#include "game/shell/hub/TNMapLayer.h"
#include "game/widgets/MVModalDialogEx.h"
#include "game/widgets/Model.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string areaName(int gameNumber) {
    char name[16];
    std::snprintf(name, sizeof name, P009::AREA_NAME_FORMAT, gameNumber);
    return name;
}

} // namespace

engine::Node* P009::createSceneNode(void* parameter) {
    auto* scene = new P009();
    // Stored before init runs, so that the parameter is already there while the scene is built.
    scene->m_sceneParameter = parameter;
    scene->autorelease();
    scene->init();
    return scene;
}

void P009::asyncLoadSceneResource() { KXLayerJsonPreload::getInstance()->asyncPreload(LAYOUT_FILE, nullptr, nullptr); }

bool P009::registerScene() {
    // The leading colons pick the free template; without them the name would find this method
    // itself.
    return ::registerScene<P009>(GameNumber_Hub);
}

P009::P009() = default;

P009::~P009() = default;

void P009::initSceneJson(const char* file) { PBase::initSceneJson(file); }

bool P009::init() {
    if (!PBase::init()) return false;
    initSceneJson(LAYOUT_FILE);
    if (!m_sceneJson) return true;
    initMainMap();
    initRole();
    initIdeaAir();
    scrollGameIconToVisible(clampAreaNumber(GameSaveData::getInstance()->getClickMiniGameNumber()), 0);
    // Off until dorraReaction, so the map cannot be dragged before the princess has appeared.
    if (m_mapLayer) m_mapLayer->m_isTouchEnabled = false;
    return true;
}

void P009::initMainMap() {
    const engine::Size viewSize = Common::isIphoneX() ? m_winSize : m_visibleSize;
    m_mapLayer = TNMapLayer::create(viewSize, m_sceneJson);
    if (!m_mapLayer) return;
    m_mapLayer->m_isTouchEnabled = false;
    m_mapLayer->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    addChild(m_mapLayer);

    for (int n = 1; n <= AREA_COUNT; ++n) {
        if (KXLayer* area = getArea(n)) {
            const engine::Size size = area->getContentSize();
            area->setCustomizeTouchRect(engine::Rect(0, 0, size.width, size.height), true);
            area->setClickAble(true);
            area->noClickMoveEffect();
            // Holds the number less one; minigameLayerClicked adds it back, so area 3 carries 2
            // and leads to scene 3.
            area->setUserTag(static_cast<float>(n - 1));
            area->setOnClick([this](engine::Node* node, KXTouchEvent* event) { minigameLayerClicked(node, event); });
        }
        char particle[24];
        std::snprintf(particle, sizeof particle, "Particle_%03d", n);
        if (engine::ParticleSystem* system = m_sceneJson->getSubParticle(particle))
            system->setPositionType(engine::ParticleSystem::PositionType_e::RELATIVE);
    }
}

void P009::initRole() {
    engine::Node* placeholder = m_sceneJson->getSubNode("dorra");
    if (!placeholder) return;
    m_princess = Model::create(placeholder, "dorra", true, false);
    if (!m_princess) return;
    m_princess->setAutoAnimationFromConfig();
    m_princess->setClickAnimationFromConfig();
    m_princess->setAutoAnimationEnable(true, 5, 13);
    m_princess->setClickAnimationEnable(true, 0);
    m_princess->m_tapParticle = "love.plist";
    m_princess->setVisible(false);
    placeholder->setVisible(false);
    // Moved from the layout to the scene itself, so she keeps her place on the screen while the
    // map scrolls under her.
    GameUtils::layerChange(m_princess, this, 0);
    // Just below the top layer, which stays in front of her.
    m_princess->setLocalZOrder(m_topLayer->getLocalZOrder() - 1);
    // Her feet on the visible bottom edge: she shows whole at her place.
    m_princess->setPosition(m_visibleRect.getMaxX() - 150, m_visibleRect.getMinY() + PRINCESS_FEET_ABOVE_BOTTOM);
    m_princess->setScale(0.65f);
}

KXLayer* P009::getArea(int gameNumber) const {
    return m_sceneJson ? m_sceneJson->getSubLayer(areaName(gameNumber)) : nullptr;
}

// The saved number may lie outside the areas; 0, for example, becomes 1.
int P009::clampAreaNumber(int gameNumber) { return std::clamp(gameNumber, 1, AREA_COUNT); }

// Moves the map only as far as needed to bring an area into the visible part. Both corners are
// taken in world space, so the map's present zoom and position are already in them. An axis on
// which the area fits keeps an offset of 0.
void P009::scrollGameIconToVisible(int gameNumber, float duration) {
    KXLayer* area = getArea(gameNumber);
    if (!area || !m_mapLayer) return;
    const engine::Vec2 origin = m_visibleOrigin;
    const engine::Size visible = m_visibleSize;
    const engine::Size size = area->getContentSize();
    const engine::Vec2 lower = area->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 upper = area->convertToWorldSpace(engine::Vec2(size.width, size.height));
    const bool insideX = lower.x > origin.x && upper.x < origin.x + visible.width;
    const bool insideY = lower.y > origin.y && upper.y < origin.y + visible.height;
    if (insideX && insideY) return;
    float dx = 0;
    // An area whose right edge is past the window's middle is pulled left, any other is pushed
    // right, to end 50 inside the visible edge. With a visible width of 1000 from 0 and a right
    // edge at 1200, the offset is 1000 - 1200 - 50 = -250.
    if (!insideX) dx = upper.x > m_winSize.width / 2 ? origin.x + visible.width - upper.x - 50 : origin.x - lower.x + 50;
    float dy = 0;
    if (!insideY) dy = upper.y > m_winSize.height / 2 ? origin.y + visible.height - upper.y : origin.y - lower.y;
    m_mapLayer->scrollWithOffset(engine::Vec2(dx, dy), duration);
}

void P009::minigameLayerClicked(engine::Node* area, KXTouchEvent*) {
    if (!m_areasEnabled || !area) return;
    // The first accepted tap is the only one: moves of the map re-enable its children when they end.
    m_areasEnabled = false;
    if (m_mapLayer) m_mapLayer->m_isTouchEnabled = false;
    setEnabled(false, true);
    KXBase* base = KXBase::convertToKXBase(area);
    const int tag = base ? static_cast<int>(base->getUserTag()) : 0;
    TNActionHelper::playBounceAction(area, 1, false);
    TNUtils::playParticle("magic.plist", area, 200);
    TNUtils::playParticle("deco005.plist", area, 200);
    Common::sound.play("Common:025");
    // The delay leaves time for the bounce and the particles. The tag is copied into the callback,
    // so the area is not needed for the scene change itself.
    TNUtils::delayExecuteWithNode(area, START_DELAY, engine::CallFunc::create([tag] {
        Loading::gotoScene(static_cast<GameNumber>(tag + 1), nullptr);
    }));
}

void P009::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    custermEnterDidFinish();
}

void P009::onExit() {
    PBase::onExit();
    // The flags outlast this scene object. Left set, the dress flag would make dorraReaction play
    // its extra sound again on the next visit.
    setModelDressIsChanged("bella", false);
    setModelDressIsChanged("dorra", false);
}

void P009::showDorra() {
    m_entrySteps.emplace_back("princess");
    // Without a princess the scene carries the delay, because dorraReaction must still run to
    // unlock the map and the areas.
    engine::Node* holder = m_princess ? static_cast<engine::Node*>(m_princess) : this;
    TNUtils::delayExecuteWithNode(holder, PRINCESS_DELAY, engine::CallFunc::create([this] { dorraReaction(); }));
}

// Ends the entry: unlocks the areas and the map, shows the princess if there is one, and starts
// the bubble and the question that follows.
void P009::dorraReaction() {
    m_entrySteps.emplace_back("ready");
    m_areasEnabled = true;
    if (m_mapLayer) m_mapLayer->m_isTouchEnabled = true;
    if (m_princess) {
        TNUtils::playParticle("magic.plist", m_princess, 200);
        TNUtils::playParticle("deco005.plist", m_princess, 200);
        m_princess->setVisible(true);
    }
    loopShowIcon(FIRST_BUBBLE_DELAY);
    if (sceneState().m_isDorraDressChanged) Common::sound.play("Common:068");
    Common::sound.play("Effect:magic");
    askRatingOrNotification();
}

// Names other than these two are ignored.
void P009::setModelDressIsChanged(const std::string& name, bool changed) {
    if (name == "bella") sceneState().m_isBellaDressChanged = changed;
    else if (name == "dorra") sceneState().m_isDorraDressChanged = changed;
}

std::vector<int> P009::randomGameCandidates(int last) {
    std::vector<int> candidates;
    for (int game : {1, 4, 5, 2, 3})
        if (game != last) candidates.push_back(game);
    return candidates;
}

int P009::getRandomGameNo() {
    const std::vector<int> candidates = randomGameCandidates(GameSaveData::getInstance()->getLastGame());
    // Leaving out the last game removes one of the five at most, so the list is never empty and
    // the random range is at least 4.
    return candidates[static_cast<std::size_t>(KXUtils::randomInt(static_cast<int>(candidates.size())))];
}

bool P009::isDorraDressChanged() { return sceneState().m_isDorraDressChanged; }
bool P009::isBellaDressChanged() { return sceneState().m_isBellaDressChanged; }
// Handed out by reference, so a draw made through it changes the one shared deck.
GameSuggestionDeck& P009::suggestionDeck() { return sceneState().m_suggestionDeck; }
