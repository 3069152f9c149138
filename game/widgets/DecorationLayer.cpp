/*
 * Keeps placed decorations in two parallel stores: children of an inner layer, which draws them,
 * and lists by category, which count and order them. A node being thrown away leaves its list at
 * once but stays a child until its animation is over, marked as selected so that saving and
 * copying pass it by. On each node the user string carries the category and the user tag tells
 * whether it may be dragged. A touch holds one movable node at a time, and its release either
 * settles it or deletes it. Adding and dropping end in saveIfAuto, which loading suspends.
 */
#include "game/widgets/DecorationLayer.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/motion/TNActionHelper.h"

#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/storage/FileUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kTag = "DecorationLayer";
constexpr const char* kDecosKey = "decos";
constexpr const char* kPlistSuffix = ".plist";
constexpr int kDecorationZ = 10;
constexpr float kZoomMin = 0.5f;
constexpr float kZoomMax = 1.5f;
constexpr float kThrowDuration = 1.2f;
// Both coordinates must be strictly below this to ask for a random place: (-1000, -1000) does,
// while (-999, -999) and (-1000, 50) are taken as real points.
constexpr float kRandomPlace = -999.0f;

bool endsWith(const std::string& text, const std::string& tail) {
    // The length test must come first, since the unsigned subtraction would wrap for a text
    // shorter than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A file inside the resources: relative, without a ".." step or a drive or scheme prefix.
bool isResourcePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) return false;
    std::size_t from = 0;
    while (from <= path.size()) {
        std::size_t at = path.find_first_of("/\\", from);
        if (at == std::string::npos) at = path.size();
        // Only a whole step of two dots is refused: "a/../b.png" fails, while "a/..b.png" passes.
        // Both kinds of slash separate steps.
        if (path.compare(from, at - from, "..") == 0 && at - from == 2) return false;
        from = at + 1;
    }
    return true;
}

} // namespace

DecorationLayer* DecorationLayer::create(const engine::Size& size, bool rotateAble, bool zoomAble) {
    auto* layer = new DecorationLayer();
    if (layer->initWithSize(size, rotateAble, zoomAble)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

DecorationLayer* DecorationLayer::create(engine::Node* area, bool rotateAble, bool zoomAble) {
    auto* layer = new DecorationLayer();
    if (layer->initWithArea(area, rotateAble, zoomAble)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

DecorationLayer::~DecorationLayer() {
    // The layer owns the reference to the area picture. The decorations' layer needs no release
    // here, because it is held as a child.
    if (m_enableAreaImage) m_enableAreaImage->release();
}

bool DecorationLayer::makeDecorationsLayer() {
    m_decorationsLayer = KXLayer::create();
    if (!m_decorationsLayer) return false;
    m_decorationsLayer->setContentSize(getContentSize());
    addChild(m_decorationsLayer);
    return true;
}

bool DecorationLayer::initWithSize(const engine::Size& size, bool rotateAble, bool zoomAble) {
    if (!KXLayer::init()) return false;
    m_rotateAble = rotateAble;
    m_zoomAble = zoomAble;
    m_isRectArea = true;
    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return makeDecorationsLayer();
}

bool DecorationLayer::initWithArea(engine::Node* area, bool rotateAble, bool zoomAble) {
    if (!area || !area->getParent()) {
        engine::Log::error(kTag, "an area node without a parent gives no decoration layer");
        return false;
    }
    if (!KXLayer::init()) return false;
    m_isRectArea = false;
    m_rotateAble = rotateAble;
    m_zoomAble = zoomAble;
    setAddDecorationEnableArea(area);
    // Size, anchor and position are taken over so that a point in this layer's space is also a
    // point in the area picture. Scale and rotation are not copied, so the match relies on an area
    // that has none of its own.
    setContentSize(area->getContentSize());
    setIgnoreAnchorPointForPosition(area->isIgnoreAnchorPointForPosition());
    setAnchorPoint(area->getAnchorPoint());
    setPosition(area->getPosition());
    // One step above the area, so the decorations are drawn over it.
    area->getParent()->addChild(this, area->getLocalZOrder() + 1);
    return makeDecorationsLayer();
}

void DecorationLayer::setAddDecorationEnableArea(engine::Node* area) {
    if (!area) return;
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    const engine::Size size = area->getContentSize();
    engine::RefPtr<engine::RenderTexture> target(
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height)));
    engine::Image* image = nullptr;
    if (target && renderer) {
        // The node's placement is remembered because it is changed for the drawing and has to be
        // put back afterwards.
        const engine::Vec2 position = area->getPosition();
        const engine::Vec2 anchor = area->getAnchorPoint();
        const bool ignoresAnchor = area->isIgnoreAnchorPointForPosition();
        area->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        area->setIgnoreAnchorPointForPosition(false);
        // With a middle anchor at half the size, the node's lower left corner falls on the
        // picture's origin: a 200x100 node is centred at (100, 50) and fills the target exactly.
        area->setPosition(size.width / 2, size.height / 2);
        target->beginWithClear(0, 0, 0, 0);
        area->visit();
        target->end();
        // Rendering has to happen before the node is moved back and the image is read, so that the
        // picture holds the node as placed above.
        renderer->render();
        area->setPosition(position);
        area->setIgnoreAnchorPointForPosition(ignoresAnchor);
        area->setAnchorPoint(anchor);
        image = target->newImage(true);
    }
    // The old picture is given up even if drawing failed, in which case the layer is left with no
    // picture.
    if (m_enableAreaImage) m_enableAreaImage->release();
    m_enableAreaImage = image;
}

bool DecorationLayer::acceptsLocalPoint(const engine::Vec2& local) const {
    if (m_isRectArea) return engine::Rect(engine::Vec2::ZERO, getContentSize()).containsPoint(local);
    return !TNUtils::isPointTransparentInImage(local, m_enableAreaImage);
}

bool DecorationLayer::isAddDecorationEnable(const engine::Vec2& worldPoint) const {
    const engine::Vec2 p = convertToNodeSpace(worldPoint);
    if (m_isRectArea) return acceptsLocalPoint(p);
    // In picture mode a near miss is forgiven. The search steps outwards left, right, up and down,
    // but not diagonally, up to m_areaSearchRadius: with the default of 20, a point 7 units left
    // of an opaque edge is accepted on the seventh round.
    if (acceptsLocalPoint(p)) return true;
    for (int i = 1; i <= m_areaSearchRadius; ++i) {
        const float d = static_cast<float>(i);
        for (const engine::Vec2& q : {engine::Vec2(p.x - d, p.y), engine::Vec2(p.x + d, p.y), engine::Vec2(p.x, p.y + d),
                                      engine::Vec2(p.x, p.y - d)}) {
            if (acceptsLocalPoint(q)) return true;
        }
    }
    return false;
}

void DecorationLayer::setMaxDecorations(int count, const char* category) { m_maxDecorations[categoryOf(category)] = count; }

int DecorationLayer::getMaxDecosCount(const char* category) const {
    auto it = m_maxDecorations.find(categoryOf(category));
    // A category without a maximum of its own gets 0, so addDecoration refuses it until
    // setMaxDecorations has been called. Only the default category starts with a limit.
    return it == m_maxDecorations.end() ? 0 : it->second;
}

std::vector<engine::Node*> DecorationLayer::getDecorations(const char* category) const {
    std::vector<engine::Node*> nodes;
    if (!category) {
        for (engine::Node* child : m_decorationsLayer->getChildren()) nodes.push_back(child);
        return nodes;
    }
    auto it = m_decorations.find(category);
    if (it != m_decorations.end())
        for (const auto& node : it->second) nodes.push_back(node.get());
    return nodes;
}

int DecorationLayer::getDecorationsCount(const char* category) const {
    // Null does not mean the default category here but every child, nodes in mid-throw included.
    // Callers that want the default category resolve the name first, as addDecoration and
    // deleteLatestDecoration do.
    if (!category) return static_cast<int>(m_decorationsLayer->getChildrenCount());
    auto it = m_decorations.find(category);
    return it == m_decorations.end() ? 0 : static_cast<int>(it->second.size());
}

bool DecorationLayer::findRandomPlace(const std::string& file, engine::Vec2& local) const {
    const engine::Vec2 origin = Common::getVisibleOrigin();
    const engine::Size visible = Common::getVisibleSize();
    for (int attempt = 0; attempt < MAX_PLACE_TRIES; ++attempt) {
        // Candidates are drawn from the visible screen rather than from the layer, so a layer that
        // covers little of the screen needs more tries.
        const engine::Vec2 world(origin.x + static_cast<float>(KXUtils::randomInt(static_cast<int>(visible.width))),
                                 origin.y + static_cast<float>(KXUtils::randomInt(static_cast<int>(visible.height))));
        // The callback replaces the area test and gets world coordinates. Without it the point
        // itself must be inside, with no search around it, unlike on a drop.
        const bool accepted = m_checkDecoPosCallBack ? m_checkDecoPosCallBack(world, file)
                                                     : acceptsLocalPoint(convertToNodeSpace(world));
        if (accepted) {
            local = convertToNodeSpace(world);
            return true;
        }
    }
    engine::Log::debug(kTag, "no place for %s after %d tries", file.c_str(), MAX_PLACE_TRIES);
    return false;
}

engine::Node* DecorationLayer::addDecoration(const std::string& file, const engine::Vec2& worldPosition, bool movable,
                                             const char* category) {
    const std::string key = categoryOf(category);
    // Tested before the place search and the loading, so a full category costs neither.
    if (getDecorationsCount(key.c_str()) >= getMaxDecosCount(key.c_str())) return nullptr;

    engine::Vec2 local;
    if (worldPosition.x < kRandomPlace && worldPosition.y < kRandomPlace) {
        if (!findRandomPlace(file, local)) return nullptr;
    } else {
        // A given position is taken as it is. The area is checked only for random places here, and
        // for others when the player drops the node.
        local = convertToNodeSpace(worldPosition);
    }

    engine::Node* node = nullptr;
    if (endsWith(file, ".png")) {
        node = KXSprite::create(file, true);
    } else if (KXSkeletonAnimation* skeleton = KXSkeletonAnimation::createWithFile(file, 1.0f)) {
        // Stores the name that fileOf later returns, for saving and for the position callback.
        skeleton->setSkeletonDataFile(file);
        node = skeleton;
    }
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) {
        engine::Log::debug(kTag, "cannot load the decoration %s", file.c_str());
        return nullptr;
    }
    base->noClickMoveEffect();
    // The category travels with the node: decoTouchEnded finds the right list by it and saveToFile
    // writes it out.
    base->setUserString(key);
    TNActionHelper::playClockSwingAction(node, m_swingPeriod, 1);
    // The list holds a reference of its own, and new nodes go to the end, which keeps each list in
    // order of adding.
    m_decorations[key].emplace_back(node);
    node->setPosition(local);
    m_decorationsLayer->addChild(node, kDecorationZ);
    addDecoEvent(node);
    // 1 lets the touch handlers hold and drag the node, 0 pins it in place.
    base->setUserTag(movable ? 1.0f : 0.0f);
    saveIfAuto();
    return node;
}

void DecorationLayer::addDecoEvent(engine::Node* node) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    base->noClickMoveEffect();
    base->setRotateAble(m_rotateAble, false);
    base->setZoomAble(m_zoomAble, false);
    base->setZoomMinScale(kZoomMin);
    base->setZoomMaxScale(kZoomMax);
    // The handlers capture this layer by plain pointer, so a node set up here must not receive
    // touches after the layer is gone.
    base->setOnTouchAble([this](engine::Node* n, KXTouchEvent* e) { return decoTouchBegan(n, e); });
    base->setOnWillMoveTo([this](engine::Node* n, KXTouchEvent* e) { return decoWillMoveTo(n, e); });
    base->setOnTouchEnded([this](engine::Node* n, KXTouchEvent* e) { decoTouchEnded(n, e); });
    base->setOnTouchCancelled([this](engine::Node* n, KXTouchEvent* e) { decoTouchCancelled(n, e); });
}

bool DecorationLayer::decoTouchBegan(engine::Node* node, KXTouchEvent*) {
    // One hold at a time: a second finger on another decoration is refused until the first is
    // released.
    if (m_touchingDeco) return false;
    // Called for pinned decorations too, before the movable test.
    if (m_addDecoCallBack2) m_addDecoCallBack2(node);
    KXBase* base = KXBase::convertToKXBase(node);
    if (base && base->getUserTag() != 0) {
        m_touchingDeco = node;
        // Kept so that a drop or a cancel can undo the raise below. It is stored as a whole
        // number, so a fraction in the z order is lost.
        base->setSavedGlobalZOrder(static_cast<int>(node->getGlobalZOrder()));
        node->setGlobalZOrder(static_cast<float>(m_touchGlobalZOrder));
        TNTipHelper::stopFingerDragTip(node);
        removeChildByName("fingerTips", true);
    }
    // A pinned decoration accepts the touch as well but is never recorded as held, and
    // decoTouchEnded leaves early for it.
    return true;
}

bool DecorationLayer::decoWillMoveTo(engine::Node* node, KXTouchEvent*) {
    KXBase* base = KXBase::convertToKXBase(node);
    return base && static_cast<int>(base->getUserTag()) == 1;
}

void DecorationLayer::decoTouchEnded(engine::Node* node, KXTouchEvent*) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base || base->getUserTag() == 0) return;
    // A hold that was cancelled, or whose decoration went meanwhile, ends without a drop.
    if (m_touchingDeco != node) return;
    // Keeps the node alive to the end of this method, since a callback or deleteDecoration may
    // drop the other references.
    engine::RefPtr<engine::Node> keep(node);

    const engine::Vec2 world = node->getWorldPosition();
    const std::string file = fileOf(node);
    // The node's own position decides, not the finger's. The default test includes the neighbour
    // search, so a drop just beside the picture still counts.
    const bool inside = m_checkDecoPosCallBack ? m_checkDecoPosCallBack(world, file) : isAddDecorationEnable(world);
    if (inside) {
        if (m_addDecoCallBack) m_addDecoCallBack(node);
        base->touchesEnded({}, nullptr);
        base->removeTouchEventListener();
        base->autoAddTouchEventListener();
        // The angle left by the player's turning is stored before the swing is started again.
        // Skeletons are not set swinging here.
        base->setSavedRotation(node->getRotation());
        if (!dynamic_cast<KXSkeletonAnimation*>(node)) TNActionHelper::playClockSwingAction(node, m_swingPeriod, 1);
        node->setGlobalZOrder(static_cast<float>(base->getSavedGlobalZOrder()));
        if (node->getParent()) node->getParent()->reorderChild(node, kDecorationZ);
    } else {
        const std::string category = base->getUserString();
        // deleteDecoration works by index, so the node is looked up in its category. One that is
        // no longer listed keeps -1 and is left alone.
        int index = -1;
        auto it = m_decorations.find(category);
        if (it != m_decorations.end()) {
            for (std::size_t i = 0; i < it->second.size(); ++i)
                if (it->second[i].get() == node) index = static_cast<int>(i);
        }
        if (index >= 0) deleteDecoration(category.c_str(), index, true);
    }
    // Runs for both outcomes. A node just thrown out is still a child, but its selected mark keeps
    // it out of the file.
    saveIfAuto();
    // Clears the hold whichever node it names, so that the next touch can begin.
    releaseHeld(nullptr);
}

void DecorationLayer::decoTouchCancelled(engine::Node* node, KXTouchEvent*) {
    // Only the held node is handled. It stays where the cancel found it, with no area test and no
    // save.
    if (m_touchingDeco != node) return;
    if (KXBase* base = KXBase::convertToKXBase(node))
        node->setGlobalZOrder(static_cast<float>(base->getSavedGlobalZOrder()));
    releaseHeld(node);
}

void DecorationLayer::releaseHeld(engine::Node* node) {
    if (!node || m_touchingDeco == node) m_touchingDeco = nullptr;
}

void DecorationLayer::deleteDecoration(const char* category, int index, bool animated) {
    auto it = m_decorations.find(categoryOf(category));
    if (it == m_decorations.end() || index < 0 || index >= static_cast<int>(it->second.size())) return;
    // This reference outlives the erase below, which could otherwise destroy the node before it is
    // animated or removed.
    engine::RefPtr<engine::Node> node = it->second[static_cast<std::size_t>(index)];
    it->second.erase(it->second.begin() + index);
    // The held pointer owns nothing, so it must be cleared before the node can go away.
    releaseHeld(node.get());

    if (KXBase* base = KXBase::convertToKXBase(node.get())) {
        base->noClickMoveEffect();
        base->setEnabled(false, true);
        // Selected serves as the mark for a node on its way out; saveToFile,
        // addDecorationsFromAnother and setDecorationsDeletingIsVisible go by it.
        base->setIsSelected(true);
    }
    node->setGlobalZOrder(static_cast<float>(m_touchGlobalZOrder));
    if (engine::Node* tip = node->getChildByName("finger_pinch_tip")) tip->setVisible(false);

    if (animated) {
        TNUtils::setNodeNewAnchorPoint(node.get(), engine::Vec2(0.5f, 0.5f));
        if (TNUtils::canClick("throw_sound", 300) && Common::sound.hasKey(THROW_SOUND)) Common::sound.play(THROW_SOUND);
        const engine::Size size = getContentSize();
        // Points from the layer's middle to the node, so it flies outwards: in a 400x300 layer a
        // node at (500, 150) gets (300, 0) and leaves to the right.
        const engine::Vec2 velocity = node->getPosition() - engine::Vec2(size.width / 2, size.height / 2);
        TNActionHelper::playThrowAction(node.get(), velocity, kThrowDuration);
    } else {
        node->removeFromParentAndCleanup(true);
    }
}

void DecorationLayer::deleteLatestDecoration(const char* category) {
    const int count = getDecorationsCount(categoryOf(category).c_str());
    // Lists are in order of adding, so the last index is the newest. Nothing is saved here; a
    // caller that wants the file updated has to save.
    if (count > 0) deleteDecoration(category, count - 1, true);
}

void DecorationLayer::delteFirstDecoration(const char* category, bool animated) {
    if (getDecorationsCount(categoryOf(category).c_str()) > 0) deleteDecoration(category, 0, animated);
}

void DecorationLayer::deleteAllDecorations() {
    // The hold is dropped before the nodes are freed, so the plain pointer does not dangle.
    releaseHeld(nullptr);
    m_decorationsLayer->removeAllChildrenWithCleanup(true);
    m_decorations.clear();
}

void DecorationLayer::setDecorationsDeletingIsVisible(bool visible) {
    const auto& children = m_decorationsLayer->getChildren();
    for (std::size_t i = children.size(); i-- > 0;) {
        KXBase* base = KXBase::convertToKXBase(children[i]);
        if (base && base->isSelected()) children[i]->setVisible(visible);
    }
}

void DecorationLayer::addDecorationsFromAnother(DecorationLayer* other) {
    releaseHeld(nullptr);
    m_decorationsLayer->removeAllChildrenWithCleanup(true);
    m_decorations.clear();
    // The layer has already been emptied by now, so a null source simply clears it.
    if (!other || other == this) return;
    for (engine::Node* child : other->m_decorationsLayer->getChildren()) {
        KXBase* source = KXBase::convertToKXBase(child);
        // Nodes being thrown away in the source are not copied.
        if (!source || source->isSelected()) continue;
        KXBase* copy = source->clone(false, true);
        engine::Node* node = copy ? copy->nodeInstance() : nullptr;
        if (!node) continue;
        // The category is set on the copy explicitly, as dropping and saving depend on it. The
        // category's maximum is not checked for copies.
        copy->setUserString(source->getUserString());
        m_decorations[source->getUserString()].emplace_back(node);
        m_decorationsLayer->addChild(node, kDecorationZ);
    }
}

std::string DecorationLayer::fileOf(engine::Node* node) {
    if (auto* sprite = dynamic_cast<KXSprite*>(node)) return sprite->getSpriteFileName();
    if (auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(node)) return skeleton->getSkeletonDataFile();
    return std::string();
}

std::string DecorationLayer::plistName(const std::string& name) {
    return endsWith(name, kPlistSuffix) ? name : name + kPlistSuffix;
}

void DecorationLayer::saveIfAuto() {
    // While a file loads, each addDecoration would otherwise write the half-filled layer over that
    // file.
    if (m_autoSaveToFile && !m_loading) saveToFile(m_fileName);
}

void DecorationLayer::saveToFile(const std::string& name) {
    engine::ValueVector entries;
    for (engine::Node* child : m_decorationsLayer->getChildren()) {
        KXBase* base = KXBase::convertToKXBase(child);
        if (!base || base->isSelected()) continue;
        const engine::Vec2 world = child->getWorldPosition();
        char fields[160];
        // A finished entry looks like "a.png#{120.5,80.0}#15.000000#1.000000#common_category". One
        // scale stands for both axes, taken from x. Only the numbers go through the fixed buffer;
        // the file name and category are joined outside it, so their length does not matter.
        std::snprintf(fields, sizeof(fields), "#{%.1f,%.1f}#%f#%f#", world.x, world.y, child->getRotation(),
                      child->getScaleX());
        entries.emplace_back(fileOf(child) + fields + base->getUserString());
    }
    engine::ValueMap root;
    root[kDecosKey] = engine::Value(std::move(entries));
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + plistName(name);
    if (!engine::FileUtils::writeValueMapToFile(root, path))
        engine::Log::error(kTag, "cannot write the decoration file %s", path.c_str());
}

void DecorationLayer::addDecosFromFile(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + plistName(name);
    if (!files->isFileExist(path)) return;
    const engine::ValueMap root = files->getValueMapFromFile(path);
    auto decos = root.find(kDecosKey);
    if (decos == root.end() || decos->second.getType() != engine::Value::Type_e::VECTOR) return;

    // The former value is put back at the end rather than false, so a load started inside another
    // one does not end the suspension early.
    const bool wasLoading = m_loading;
    m_loading = true;
    bool added = false;
    for (const engine::Value& entry : decos->second.asValueVector()) {
        const std::vector<std::string> fields = TNUtils::split(entry.asString(), "#");
        // Entries must split into exactly five fields, so a "#" inside a file name or category
        // makes the entry unreadable.
        if (fields.size() != 5) continue;
        if (!isResourcePath(fields[0])) {
            engine::Log::error(kTag, "%s: skipping a decoration outside the resources: %s", path.c_str(),
                               fields[0].c_str());
            continue;
        }
        float x = 0;
        float y = 0;
        KXUtils::parsePositionString(fields[1], x, y);
        // Loaded decorations are always movable, as the file does not record pinning. Category
        // limits apply, so maximums must be set before loading, or entries of other categories are
        // dropped.
        engine::Node* node = addDecoration(fields[0], engine::Vec2(x, y), true, fields[4].c_str());
        if (!node) continue;
        // addDecoration has started the swing, which would work against the rotation restored
        // next.
        node->stopActionByTag(TNActionHelper::TAG_CLOCK_SWING);
        node->setRotation(static_cast<float>(std::atof(fields[2].c_str())));
        node->setScale(static_cast<float>(std::atof(fields[3].c_str())));
        added = true;
    }
    m_loading = wasLoading;
    // One save after the whole load, and only if something was added, so a load that yields
    // nothing leaves the file untouched.
    if (added) saveIfAuto();
}
