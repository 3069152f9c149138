/*
 * Builds the working hand out of the authored one and links its tools to their handlers. create
 * runs init, which clones the authored hand, lays a draggable wrist layer over it and calls
 * initNailLayer; that puts the buttons, eraser, brush and pickers beside the hand in its parent
 * and swaps the cloned nail sprites for NailLayer objects. Those tools hold callbacks that capture
 * the hand, so the destructor has to unhook them. Stars and idle-voice changes go out through
 * host(), which looks the scene up at every call and finds none until the hand is attached.
 */
#include "game/scenes/beauty/nails/HandLayer.h"

#include "game/common/Common.h"
#include "game/common/helpers/PUtils.h"
#include "game/scenes/beauty/nails/HandHost.h"
#include "game/scenes/beauty/nails/NailLayer.h"
#include "game/scenes/beauty/nails/TipDialog.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "game/widgets/ScrollDoubleLayer.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Director.h"

HandLayer::HandLayer() = default;

// The tools and pickers live beside the hand in the layout; they must not call back into a gone hand.
HandLayer::~HandLayer() {
    // The RefPtr members keep these nodes alive even if the layout has already dropped them.
    // Entries are null when a create call failed, and all are null when init returned early, since
    // create then deletes the hand through here.
    for (KXBase* tool : std::initializer_list<KXBase*>{m_backButton.get(), m_wholeButton.get(), m_resetButton.get(),
                                                       m_colorBrush.get(), m_eraser.get()}) {
        if (!tool) continue;
        tool->setOnClick(nullptr);
        tool->setOnTouchAble(nullptr);
        tool->setOnWillMoveTo(nullptr);
        tool->setOnTouchEnded(nullptr);
    }
    // m_onClose is left alone: initNailLayer gives it an empty lambda that captures nothing.
    for (ScrollDoubleLayer* picker : {m_mainScroll.get(), m_wristScroll.get()}) {
        if (!picker) continue;
        picker->m_onCategoryTouch = nullptr;
        picker->m_onItemClick = nullptr;
        picker->m_onItemDragOut = nullptr;
        picker->m_onItemDragMoving = nullptr;
        picker->m_onItemTouchEnded = nullptr;
    }
    if (m_designTip) {
        m_designTip->setOnOkCallBack(nullptr);
        m_designTip->setOnCloseCallBack(nullptr);
    }
    // A raw pointer to a child added in init; the base class destructor, which lets the children
    // go, runs only after this body.
    if (m_wristLayer) {
        m_wristLayer->setOnTouchAble(nullptr);
        m_wristLayer->setOnWillMoveTo(nullptr);
        m_wristLayer->setOnTouchEnded(nullptr);
    }
}

// Two-step creation: a failed init deletes the half-built hand and gives null. A good one comes
// back autoreleased, so the caller must add it to a parent or retain it.
HandLayer* HandLayer::create(KXLayer* authoredHand) {
    auto* hand = new HandLayer();
    if (hand->init(authoredHand)) {
        hand->autorelease();
        return hand;
    }
    delete hand;
    return nullptr;
}

bool HandLayer::init(KXLayer* authoredHand) {
    if (!KXLayer::init() || !authoredHand) return false;
    // The clone is taken first, while the authored nails still have their own visibility; hiding
    // them at the end of init does not reach the copies.
    auto* clone = dynamic_cast<KXLayer*>(authoredHand->clone(false, true));
    if (!clone) return false;
    engine::Node* clonedNode = clone->nodeInstance();
    setContentSize(authoredHand->getContentScaleSize());
    KXBase::copyProperties(authoredHand, this, true);
    // Must follow copyProperties, so that the hand starts at scale 1 whatever scale was copied in.
    setScale(1);

    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    m_handClone = clone;
    // With the anchor in the middle and no longer ignored, setPosition(centre) puts middle on
    // middle: in a 1000 x 800 hand both layers sit at (500, 400).
    clonedNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    clonedNode->setIgnoreAnchorPointForPosition(false);
    clonedNode->setPosition(centre);
    addChild(clonedNode, 10);

    // An empty layer as large as the hand, above the clone (10) and the bracelet template (20). It
    // does not swallow touches, so the nails underneath can still get them.
    m_wristLayer = KXLayer::create();
    m_wristLayer->setContentSize(size);
    m_wristLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_wristLayer->setIgnoreAnchorPointForPosition(false);
    m_wristLayer->setPosition(centre);
    m_wristLayer->noClickMoveEffect();
    m_wristLayer->setTouchSwallowsTouches(false);
    // Saved once the layer is centred and before any drag, so the saved position is the resting
    // one.
    m_wristLayer->saveCurrentProperties();
    m_wristLayer->setMoveAble(true);
    // The rectangle covers x from 320 to 820 and y from 200 to 680.
    m_wristLayer->setCustomizeTouchRect(PALM_TOUCH_RECT, true);
    m_wristLayer->setOnTouchAble([this](engine::Node* n, KXTouchEvent* e) { return onWristLayerTouchAble(n, e); });
    m_wristLayer->setOnWillMoveTo([this](engine::Node* n, KXTouchEvent* e) { return onWristLayerWillMoveTo(n, e); });
    m_wristLayer->setOnTouchEnded([this](engine::Node* n, KXTouchEvent* e) { onWristLayerTouchEnded(n, e); });
    addChild(m_wristLayer, 100);

    m_braceletTemplate = KXSprite::create(BRACELET_FILE, true);
    if (m_braceletTemplate) {
        m_braceletTemplate->setVisible(false);
        m_braceletTemplate->setUserTag(-1);
        addChild(m_braceletTemplate, 20, BRACELET_TAG);
    }

    // The bin is a sibling of the authored hand, so without a parent m_sceneBin stays null. The
    // RefPtr keeps it valid even if the layout removes it.
    if (engine::Node* parent = authoredHand->nodeInstance()->getParent())
        m_sceneBin = parent->getChildByName("bandrecycle");

    // Needs m_handClone set and filled, as the nails are looked up by name in the clone.
    initNailLayer(authoredHand);

    // The authored sprites are hidden and kept; the nails on view are the ones initNailLayer made
    // in the clone. A missing sprite is skipped, so the vector can hold fewer than five.
    for (int i = 1; i <= 5; ++i) {
        auto* sprite = dynamic_cast<KXSprite*>(authoredHand->nodeInstance()->getChildByName(
            KXUtils::stringAddInt("nail", i, 1)));
        if (!sprite) continue;
        sprite->setVisible(false);
        m_authoredNailSprites.pushBack(sprite);
    }
    return true;
}

// Makes a hidden button at a point given in world space, converted to the parent's own space. At
// z-order 10000 it lies above the tools (800) and the pickers (900). Without a parent the button
// is made but not placed or attached, and only the caller's RefPtr holds it; a failed create gives
// null.
KXButton* HandLayer::makeTopButton(engine::Node* parent, const char* file, const engine::Vec2& world,
                                   NodeCallback click) {
    KXButton* button = KXButton::create(file);
    if (!button) return nullptr;
    button->noClickMoveEffect();
    button->setClickAniType(1);
    button->setNormalAniType(3);
    button->setOnClick(std::move(click));
    button->setVisible(false);
    if (parent) {
        button->setPosition(parent->convertToNodeSpace(world));
        parent->addChild(button, 10000);
    }
    return button;
}

// Order matters here: the pickers come before the nails because every NailLayer is handed the main
// picker's pointer. Each tool is optional, and one that can't be created leaves its member null,
// which the handlers check.
void HandLayer::initNailLayer(KXLayer* authoredHand) {
    engine::Node* parent = authoredHand->nodeInstance()->getParent();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto toParent = [parent](const engine::Vec2& world) {
        return parent ? parent->convertToNodeSpace(world) : world;
    };

    // The three buttons share a row 80 below the top: in a 1280 x 720 window, back is at (640,
    // 640), apply-to-all at (770, 640) and reset at (510, 640).
    m_backButton = makeTopButton(parent, BACK_FILE, engine::Vec2(win.width / 2, win.height - 80),
                                 [this](engine::Node* node, KXTouchEvent* event) { onClickBackButton(node, event); });
    m_wholeButton = makeTopButton(
        parent, WHOLE_FILE, engine::Vec2(win.width / 2 + 130, win.height - 80),
        [this](engine::Node* node, KXTouchEvent* event) { onClickUsedWholeButton(node, event); });
    m_resetButton = makeTopButton(
        parent, RESET_FILE, engine::Vec2(win.width / 2 - 130, win.height - 80),
        [this](engine::Node* node, KXTouchEvent* event) { onClickUsedNailsButton(node, event); });
    // The reset button is passed through the eraser's own touch handlers; this tag tells them not
    // to move it to the finger or send it home afterwards.
    if (m_resetButton) m_resetButton->setTag(RESET_TAG);

    m_eraser = KXSprite::create(ERASER_FILE, true);
    if (m_eraser) {
        m_eraser->setMoveAble(true);
        m_eraser->noClickMoveEffect();
        m_eraser->setTouchSwallowsTouches(false);
        m_eraser->setPosition(toParent(engine::Vec2(500, 200)));
        m_eraser->setOnTouchAble([this](engine::Node* n, KXTouchEvent* e) { return onEarseTouchAble(n, e); });
        m_eraser->setOnWillMoveTo([this](engine::Node* n, KXTouchEvent* e) { return onEarseWillMoveTo(n, e); });
        m_eraser->setOnTouchEnded([this](engine::Node* n, KXTouchEvent* e) { onEarseTouchEnded(n, e); });
        m_eraser->setVisible(false);
        if (parent) parent->addChild(m_eraser.get(), 800);
        // Saved after the eraser is placed in its parent, because onEarseTouchEnded and
        // setEarseSpriteHide send it back to this position.
        m_eraser->saveCurrentProperties();
        m_eraserHint = PUtils::playParticelFromNodeCenter("hint.plist", m_eraser.get(), 100, ERASER_HINT_TAG);
        if (m_eraserHint) m_eraserHint->setVisible(false);
    }

    // No category is chosen yet, so brushFile(0) falls to the first normal colour. The user tag
    // set below holds the same zero-based colour index, which onColorToolTouchAble reads back.
    m_colorBrush = KXSprite::create(brushFile(0), true);
    if (m_colorBrush) {
        m_colorBrush->setPosition(toParent(engine::Vec2(win.width - 660, 250)));
        m_colorBrush->setUserTag(0);
        m_colorBrush->noClickMoveEffect();
        // The brush is hidden by opacity, not by its visible flag; onClickScrollColorItem brings
        // it to 255 when a colour is picked.
        m_colorBrush->setOpacity(0);
        m_colorBrush->setRotation(17);
        m_colorBrush->setScale(1.2f);
        m_colorBrush->setOnTouchAble([this](engine::Node* n, KXTouchEvent* e) { return onColorToolTouchAble(n, e); });
        m_colorBrush->setOnWillMoveTo(
            [this](engine::Node* n, KXTouchEvent* e) { return onColorToolWillMoveTo(n, e); });
        m_colorBrush->setOnTouchEnded([this](engine::Node* n, KXTouchEvent* e) { onColorToolTouchEnded(n, e); });
        if (parent) parent->addChild(m_colorBrush.get(), 800);
        // Taken with the 1.2 scale already set, so restoreSavedScale goes back to 1.2 and not to
        // 1. The brush is locked only after this, until a colour is picked.
        m_colorBrush->saveCurrentProperties();
        m_colorBrush->setMoveAble(false);
        if (auto* glow = PUtils::playParticelFromNodeCenter("nailbrush.plist", m_colorBrush.get(), 10,
                                                            BRUSH_EFFECT_TAG))
            glow->setVisible(false);
        const engine::Size brushSize = m_colorBrush->getContentSize();
        if (auto* wand = PUtils::playParticle("wand002.plist", m_colorBrush.get(),
                                              engine::Vec2(brushSize.width / 2, 0), 100, WAND_TAG)) {
            wand->setVisible(false);
            // Free particles stay where they were emitted, so the wand leaves a trail behind the
            // moving brush.
            wand->setPositionType(engine::ParticleSystem::PositionType_e::FREE);
        }
    }

    // The pickers are built into the parent; without one both stay null and the nails below get a
    // null main picker.
    if (parent) {
        m_mainScroll = ScrollDoubleLayer::create(DIRECTION_RIGHT, parent);
        if (m_mainScroll) {
            m_mainScroll->setLocalZOrder(900);
            m_mainScroll->initCategoryIcons(4, 30, 0, {NORMAL_COLOR, BLING_COLOR, "p004_pattern", "p004_deco"});
            m_mainScroll->m_onCategoryTouch = [this](engine::Node* icon, KXTouchEvent* event) {
                onScrollTouchCallbackEvent(icon, event);
            };
            m_mainScroll->m_onItemClick = [this](engine::Node* item, KXTouchEvent* event) {
                onScrollItemTouchAble(item, event);
            };
            m_mainScroll->m_onItemDragOut = [this](engine::Node* item, KXTouchEvent* event) {
                onScrollItemLTouchAble(item, event);
            };
            m_mainScroll->m_onItemDragMoving = [this](engine::Node* item, KXTouchEvent* event) {
                onScrollItemLTouchMoveTo(item, event);
            };
            m_mainScroll->m_onItemTouchEnded = [this](engine::Node* item, KXTouchEvent* event) {
                onScrollItemLTouchEnd(item, event);
            };
            m_mainScroll->m_onClose = [] {};
            m_mainScroll->updataCloseBtn();
        }
        // Only clicks and touch ends from this picker reach the hand; no category or drag handlers
        // are set on it.
        m_wristScroll = ScrollDoubleLayer::create(DIRECTION_RIGHT, parent);
        if (m_wristScroll) {
            m_wristScroll->setLocalZOrder(900);
            m_wristScroll->initCategoryIcons(2, 60, 60, {BRACELET, DESIGN});
            m_wristScroll->m_onItemClick = [this](engine::Node* item, KXTouchEvent* event) {
                onClickWristStyleScrollItem(item, event);
            };
            m_wristScroll->m_onItemTouchEnded = [this](engine::Node* item, KXTouchEvent* event) {
                onScrollWristCollisonEndedEvent(item, event);
            };
            m_wristScroll->m_onClose = [] {};
            m_wristScroll->updataCloseBtn();
        }
    }

    // Each cloned nail sprite gives way to a NailLayer with the same name and z-order, so later
    // lookups by name find the NailLayer. The z-order has to be read before the sprite is removed.
    for (int i = 1; i <= 5; ++i) {
        const std::string name = KXUtils::stringAddInt("nail", i, 1);
        auto* sprite = dynamic_cast<KXSprite*>(m_handClone->nodeInstance()->getChildByName(name));
        if (!sprite) continue;
        NailLayer* nail = NailLayer::create(sprite);
        if (!nail) continue;
        nail->setNailNo(i);
        nail->setName(name);
        nail->m_mainScroll = m_mainScroll.get();
        nail->setClickNormalNailCallBack(
            [this](engine::Node* node, KXTouchEvent* event) { onClickNormalNail(node, event); });
        m_handClone->nodeInstance()->addChild(nail, sprite->getLocalZOrder());
        m_nails.pushBack(nail);
        sprite->removeFromParent();
    }
}

void HandLayer::onEnterTransitionDidFinish() { KXLayer::onEnterTransitionDidFinish(); }

// Fades the brush out by 50 a frame, whatever the frame time, then stops its own updates. From 255
// it goes 205, 155, 105, 55, 5 and is 0 on the sixth frame. Testing for 50 or less before
// subtracting keeps the value from wrapping below zero in the 8-bit opacity.
void HandLayer::update(float) {
    if (!m_colorBrush) return;
    const int opacity = m_colorBrush->getOpacity();
    if (opacity <= 50) {
        m_colorBrush->setOpacity(0);
        unscheduleUpdate();
    } else {
        m_colorBrush->setOpacity(static_cast<std::uint8_t>(opacity - 50));
    }
}

void HandLayer::doEventClickNormalNailCallBack(engine::Node* node, KXTouchEvent* event) {
    if (m_clickNailCallBack) m_clickNailCallBack(node, event);
}

// The selection is not stored anywhere: it follows from the nails' states, so changing a nail's
// state also changes which nail the brush, eraser and reset button work on. Callers take null to
// mean that there is nothing to paint.
NailLayer* HandLayer::getSelectNailLayer() const {
    for (NailLayer* nail : m_nails) {
        const NailState state = nail->getNailState();
        if (state == NailState_Color || state == NailState_Pattern || state == NailState_Decor) return nail;
    }
    return nullptr;
}

// Searches by number because positions can shift: if nail 3 could not be made, nail 4 sits at
// index 2.
NailLayer* HandLayer::getNail(int number) const {
    for (NailLayer* nail : m_nails)
        if (nail->getNailNo() == number) return nail;
    return nullptr;
}

// Null while the hand or its layout has no parent, or when the scene is not a HandHost; callers
// then skip the report.
HandHost* HandLayer::host() const {
    engine::Node* layout = getParent();
    return layout ? dynamic_cast<HandHost*>(layout->getParent()) : nullptr;
}

// The flag is cleared before the call, so a scene that reads it inside SoundFor sees the new
// value. StopSound keeps the same order.
void HandLayer::SoundFor() {
    if (HandHost* scene = host()) {
        scene->m_idleVoiceStopped = false;
        scene->SoundFor();
    }
}

void HandLayer::StopSound() {
    if (HandHost* scene = host()) {
        scene->m_idleVoiceStopped = true;
        scene->SoundStop();
    }
}

// These numbers are not the icon positions of the main picker: the pattern icon is third there but
// gives 1 here. Both colour categories share 3, and anything else, such as the bracelets or an
// empty name, gives -1.
int HandLayer::NameIndex(const std::string& category) {
    if (category == NORMAL_COLOR || category == BLING_COLOR) return 3;
    if (category == "p004_pattern") return 1;
    if (category == "p004_deco") return 2;
    if (category == "p004_design") return 4;
    return -1;
}

bool HandLayer::isColorCategory() const { return NameIndex(m_currentCategory) == 3; }

// Nails count first, then bracelets: 2 finished nails report 1 star however many bracelets are on,
// 3 nails with 2 bracelets report 2, and 3 nails with 3 bracelets report 3.
void HandLayer::setGameStarNum() {
    int done = 0;
    for (NailLayer* nail : m_nails)
        if (nail->getIsCompletedDraw()) ++done;
    HandHost* scene = host();
    if (done <= 2) {
        if (scene) scene->setStarNumWhenMakeNail(1);
    } else if (m_braceletsPutOn < 3) {
        if (!m_threeStarsGiven && scene) scene->setStarNumWhenMakeNail(2);
    } else if (!m_threeStarsGiven) {
        // Set before the report, so three stars are sent at most once and a later call can't send
        // 2 after them.
        m_threeStarsGiven = true;
        if (scene) scene->setStarNumWhenMakeNail(3);
    }
}
