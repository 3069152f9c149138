/*
 * Moves, parks, limits, recolours and hit-tests nodes, and drives skeletons and the sprites bound
 * to them. Geometry mostly passes through world space: one node takes a point to world coordinates
 * and another brings it into its own space, so scaled or rotated parents are accounted for.
 * Changes of parent or anchor are measured before anything is written, because each write alters
 * the transform being measured. Heading tracking keeps its last positions in helperState() between
 * samples.
 */
#include "game/common/helpers/TNUtils.h"

#include "MVFramework/base/KXBase.h"
#include "MVFramework/graphics/KXGraphics.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/image/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/animation/Animation.h"
#include "game/common/helpers/HelperState.h"
#include "game/common/nodes/CommonVisibleArea.h"
#include "game/common/nodes/SkeletonSlotHit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Guards the division in keptScale: a parent scaled to nothing would otherwise give an infinite or
// undefined scale.
constexpr float s_minDivisorScale = 1e-6f;
constexpr float s_outScreenMargin = 100.0f;
// updateAngleWhenMove divides by the same 0.05 to get its number of samples, so change both
// together.
constexpr float s_sampleInterval = 0.05f;

// Turns a world point into the space setPosition works in. A node without a parent has no such
// space, and the point is returned as it is.
engine::Vec2 worldToParent(const engine::Node* node, const engine::Vec2& point) {
    return node->getParent() ? node->getParent()->convertToNodeSpace(point) : point;
}

// One axis of the scale that keeps the world scale under a new parent.
float keptScale(float worldScale, float parentWorldScale, float ownScale) {
    // A world scale of 2 under a parent of world scale 4 gives 0.5, and 4 * 0.5 is 2 again.
    return std::fabs(parentWorldScale) < s_minDivisorScale ? ownScale : worldScale / parentWorldScale;
}

// Positive when b lies to the left of the line from o to a, negative to the right, zero on the
// line. isSegmentIntersect uses only the sign.
float cross(const engine::Vec2& o, const engine::Vec2& a, const engine::Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The four corners of the node's content, in its own space, in edge order.
std::vector<engine::Vec2> contentCorners(const engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    // Neighbours in this list, with the last joined to the first, must form the sides;
    // isNodeIntersectsAnotherNode pairs them by (i + 1) % 4.
    return {{0, 0}, {0, s.height}, {s.width, s.height}, {s.width, 0}};
}

engine::Rect contentRect(const engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return {0, 0, s.width, s.height};
}

} // namespace

void TNUtils::reorderNodeToOtherParent(engine::Node* node, engine::Node* parent, int z) {
    if (!node || !parent) return;
    // Position, scales and rotation are read while the node is still under its old parent; once it
    // is detached, its world transform is lost. A node without a parent keeps its own position.
    const engine::Vec2 position =
        node->getParent() ? parent->convertToNodeSpace(node->getWorldPosition()) : node->getPosition();
    const engine::Vec2 worldScale = KXUtils::getNodeToWorldScale(node);
    const engine::Vec2 parentScale = KXUtils::getNodeToWorldScale(parent);
    const float scaleX = keptScale(worldScale.x, parentScale.x, node->getScaleX());
    const float scaleY = keptScale(worldScale.y, parentScale.y, node->getScaleY());
    // A node at 90 degrees in the world under a parent at 30 gets 60 of its own.
    const float rotation = KXUtils::getNodeToWorldRotation(node) - KXUtils::getNodeToWorldRotation(parent);

    // The old parent may hold the last reference, so the node must be held across the removal.
    engine::RefPtr<engine::Node> hold(node);
    node->removeFromParentAndCleanup(false);
    node->setPosition(position);
    node->setScale(scaleX, scaleY);
    node->setRotation(rotation);
    // Because -1 means "keep the present order", a real z of -1 can't be asked for.
    parent->addChild(node, z == -1 ? node->getLocalZOrder() : z);
}

void TNUtils::setNodeOutScreen(engine::Node* node, _eDirection side) {
    if (!node || !node->getParent()) return;
    engine::Size size = node->getContentSize();
    if (node->getScaleX() > 1) size = engine::Size(size.width * node->getScaleX(), size.height * node->getScaleX());
    if (auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(node)) {
        // A zero step poses the skeleton without advancing time, so the bounds read next match the
        // present pose.
        skeleton->update(0);
        size = skeleton->getContentRectInNode().size;
    }
    // Nodes with hardly any width, such as plain containers, are parked as if they were 600 by
    // 600, since their children may reach further.
    if (size.width < 5) size = engine::Size(600, 600);
    node->setOpacity(255);
    node->setVisible(true);

    const engine::Vec2 origin = Common::getVisibleOrigin();
    const engine::Size visible = Common::getVisibleSize();
    // The whole size is added, not half, so the node clears the edge for any anchor from 0 to 1.
    // With the origin at 0, a visible width of 1280 and a node 200 wide, left gives -300 and right
    // 1580 in world units.
    switch (side) {
    case DIRECTION_LEFT:
        node->setPositionX(worldToParent(node, {origin.x - size.width - s_outScreenMargin, 0}).x);
        break;
    case DIRECTION_RIGHT:
        node->setPositionX(worldToParent(node, {origin.x + visible.width + size.width + s_outScreenMargin, 0}).x);
        break;
    case DIRECTION_TOP:
        node->setPositionY(worldToParent(node, {0, origin.y + visible.height + size.height + s_outScreenMargin}).y);
        break;
    // Every other direction value ends below the visible area.
    default:
        node->setPositionY(worldToParent(node, {0, origin.y - size.height - s_outScreenMargin}).y);
        break;
    }
}

void TNUtils::setNodeNewAnchorPoint(engine::Node* node, const engine::Vec2& anchor) {
    if (!node) return;
    // Without a parent nothing is compensated, so only the anchor changes.
    if (!node->getParent()) {
        node->setAnchorPoint(anchor);
        return;
    }
    const engine::Size& size = node->getContentSize();
    // Takes an anchor as a fraction of the content, through the node's own scale and rotation, to
    // a point in the parent's space.
    auto inParent = [&](const engine::Vec2& a) {
        return worldToParent(node, node->convertToWorldSpace({a.x * size.width, a.y * size.height}));
    };
    const engine::Vec2 before = inParent(node->getAnchorPoint());
    // Must be taken before setAnchorPoint, while the transform still uses the old anchor.
    const engine::Vec2 after = inParent(anchor);
    node->setAnchorPoint(anchor);
    // For an unscaled, unrotated node of 100 by 100, going from anchor (0, 0) to (0.5, 0.5) adds
    // (50, 50), which cancels the shift.
    node->setPosition(node->getPosition() + (after - before));
}

void TNUtils::replaceSpritePic(KXSprite* sprite, const char* file) {
    if (!sprite || !file) return;
    sprite->loadSpriteTexture(file, false, true);
    // Purging comes after the load because until then the sprite still uses its former texture.
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool TNUtils::isPointTransparentInImage(const engine::Vec2& point, engine::Image* image) {
    if (!image) return true;
    const int x = static_cast<int>(point.x);
    // In a picture 100 high, y 100 gives row 0 and y 1 gives row 99; y 0 gives row 100, which the
    // next test counts as outside.
    const int row = static_cast<int>(static_cast<float>(image->getHeight()) - point.y);
    if (x < 0 || x >= image->getWidth() || row < 0 || row >= image->getHeight()) return true;
    return KXGraphics::getImagePointColor(image, x, row).a <= 4;
}

// Works only on nodes that convert to KXBase; the anchor matters only for skeletons.
void TNUtils::setNodeJustMoveAbleInScreen(engine::Node* node, bool keepClearOfBanner, const engine::Vec2& anchor) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(node);
    if (skeleton) skeleton->update(0);
    engine::Rect area(Common::getVisibleOrigin(), Common::getVisibleSize());
    if (keepClearOfBanner) {
        const float banner = KXUtils::getAdsSize('1').height;
        // Raising the bottom and shortening the height by the same amount leaves the top edge in
        // place: a banner of 90 turns 0 to 720 into 90 to 720.
        area.origin.y += banner;
        area.size.height -= banner;
    }
    // Both corners are converted, not just the origin, so the size of the limit also follows the
    // parent's scale.
    const engine::Vec2 low = worldToParent(node, area.origin);
    const engine::Vec2 high = worldToParent(node, {area.getMaxX(), area.getMaxY()});
    engine::Rect limit(low, engine::Size(high.x - low.x, high.y - low.y));
    if (skeleton) {
        const engine::Rect world = skeleton->getContentRectInWorld();
        const float height = worldToParent(node, {world.getMinX(), world.getMaxY()}).y -
                             worldToParent(node, world.origin).y;
        limit.origin.y += KXUtils::getNodeToWorldScale(node).y * height * (anchor.y - 0.5f);
    }
    base->setMoveAbleRect(limit);
}

void TNUtils::setNodeGrayEffect(engine::Node* node, bool gray) {
    if (!node) return;
    auto* cache = engine::GLProgramCache::getInstance();
    engine::GLProgram* program = nullptr;
    if (gray) {
        // The cache is asked first so that the shader files are compiled once and shared. If
        // building fails, the node keeps the program it has.
        program = cache->getGLProgram(GRAY_PROGRAM_NAME);
        if (!program) {
            program = engine::GLProgram::createWithFilenames("shader/gray.vsh", "shader/gray.fsh");
            if (!program) return;
            cache->addGLProgram(program, GRAY_PROGRAM_NAME);
        }
    } else {
        program = cache->getGLProgram(engine::GLProgram::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
        if (!program) return;
    }
    // Plain sprites take the program directly, while KXBase nodes get the state shared for that
    // program. Other nodes stay unchanged, and children aren't visited.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGLProgram(program);
    else if (KXBase* base = KXBase::convertToKXBase(node)) base->setShaderProgramState(cache->getSharedState(program));
}

void TNUtils::setIsShowLayerJsonNodes(KXLayerJson* layer, bool visible, std::initializer_list<const char*> names) {
    if (!layer) return;
    for (const char* name : names) {
        if (!name) continue;
        if (engine::Node* node = layer->getSubNode(name)) node->setVisible(visible);
    }
}

void TNUtils::makeNodeChildrenPerformCallback(engine::Node* node, const std::function<void(engine::Node*)>& callback) {
    if (!node || !callback) return;
    // Since the copy holds the children, a callback may remove any of them; one removed by an
    // earlier callback still gets its own call.
    const engine::RefVector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) callback(child);
}

void TNUtils::addTestLayerColorToNode(engine::Node* node) {
    if (!node) return;
    const engine::Size& size = node->getContentSize();
    if (auto* layer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 100), size.width, size.height))
        node->addChild(layer, 100);
}

bool TNUtils::isSegmentIntersect(const engine::Vec2& a1, const engine::Vec2& a2, const engine::Vec2& b1,
                                 const engine::Vec2& b2) {
    // The bounding boxes must meet first. Two separate pieces of one line, such as x 0 to 1 and x
    // 2 to 3, give four zero cross products and would pass the side tests below.
    if (std::max(a1.x, a2.x) < std::min(b1.x, b2.x) || std::max(b1.x, b2.x) < std::min(a1.x, a2.x) ||
        std::max(a1.y, a2.y) < std::min(b1.y, b2.y) || std::max(b1.y, b2.y) < std::min(a1.y, a2.y))
        return false;
    const float d1 = cross(a1, a2, b1), d2 = cross(a1, a2, b2);
    const float d3 = cross(b1, b2, a1), d4 = cross(b1, b2, a2);
    // Both ends strictly on one side means no crossing. A zero is an end lying on the other line,
    // which lets touching count.
    if ((d1 > 0 && d2 > 0) || (d1 < 0 && d2 < 0)) return false;
    if ((d3 > 0 && d4 > 0) || (d3 < 0 && d4 < 0)) return false;
    return true;
}

bool TNUtils::isNodeIntersectsAnotherNode(engine::Node* a, engine::Node* b) {
    if (!a || !b) return false;
    std::vector<engine::Vec2> cornersA = contentCorners(a);
    // With a's corners brought into b's space, b's sides are axis-parallel and both shapes can be
    // compared there.
    for (auto& p : cornersA) p = b->convertToNodeSpace(a->convertToWorldSpace(p));
    const std::vector<engine::Vec2> cornersB = contentCorners(b);
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            if (isSegmentIntersect(cornersA[i], cornersA[(i + 1) % 4], cornersB[j], cornersB[(j + 1) % 4])) return true;
    // When no sides cross, the shapes are either apart or one lies wholly inside the other, so
    // testing a single corner each way is enough.
    if (contentRect(a).containsPoint(a->convertToNodeSpace(b->convertToWorldSpace({0, 0})))) return true;
    return contentRect(b).containsPoint(b->convertToNodeSpace(a->convertToWorldSpace({0, 0})));
}

void TNUtils::adjustNodePostion(engine::Node* node, engine::Node* target, const engine::Rect&) {
    if (!node || !target || isNodeIntersectsAnotherNode(node, target)) return;
    const engine::Size& t = target->getContentSize();
    const engine::Size& own = node->getContentSize();
    engine::Vec2 chosen = worldToParent(node, node->convertToWorldSpace({own.width / 2, own.height / 2}));
    float best = 1000;
    for (const engine::Vec2& mid : {engine::Vec2(0, t.height / 2), engine::Vec2(t.width, t.height / 2),
                                    engine::Vec2(t.width / 2, t.height), engine::Vec2(t.width / 2, 0)}) {
        const engine::Vec2 candidate = worldToParent(node, target->convertToWorldSpace(mid));
        const float distance = candidate.distance(node->getPosition());
        // Distances are in the parent's units, and the middle of a side 1000 or more away is not
        // taken. On a tie the earlier side wins, in the order left, right, top, bottom.
        if (distance < best) {
            best = distance;
            chosen = candidate;
        }
    }
    KXBase* base = KXBase::convertToKXBase(node);
    // The node is disabled during its glide and enabled again at the end. One that was already
    // disabled takes the plain move, so the glide doesn't switch it on.
    if (base && base->isEnabled()) {
        base->setEnabled(false, false);
        node->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, chosen),
                                                 engine::CallFunc::create([base] { base->setEnabled(true, false); })));
    } else {
        node->runAction(engine::MoveTo::create(0.2f, chosen));
    }
}

bool TNUtils::isPointInSkeletonBoundbox(const engine::Vec2& worldPoint, KXSkeletonAnimation* skeleton,
                                        const char* slotName) {
    if (!skeleton) return false;
    // The hit test works in the skeleton's own space, hence the conversion.
    return SkeletonSlotHit::containsPoint(skeleton, slotName, skeleton->convertToNodeSpace(worldPoint));
}

float TNUtils::playSkeletonAnimationQueue(KXSkeletonAnimation* skeleton, bool loopLast,
                                          std::initializer_list<const char*> names) {
    if (!skeleton) return 0;
    std::vector<engine::skeleton::Animation*> queue;
    std::vector<const char*> queued;
    for (const char* name : names) {
        if (!name) continue;
        // Unknown names are dropped before anything plays, so the loop flag falls on the last
        // animation that exists and the delays count only real entries.
        if (engine::skeleton::Animation* animation = skeleton->getAnimation(name)) {
            queue.push_back(animation);
            queued.push_back(name);
        }
    }
    // For lengths 1, 2 and 0.5 the delays are 0, 1 and 2, the starts 0, 1 and 3, and the total
    // 3.5. A looping last entry counts once, and with nothing to play the result is 0.
    float total = 0;
    float previous = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const bool loop = loopLast && i + 1 == queue.size();
        // Each entry waits for the one before it: the runtime counts a delay from the previous start.
        if (i == 0) skeleton->playAnimation(queued[i], loop, 0);
        else skeleton->addAnimation(queued[i], loop, 0, previous);
        previous = queue[i]->getDuration();
        total += previous;
    }
    return total;
}

std::vector<engine::RefPtr<KXSprite>> TNUtils::bindSpriteToSkeleton(KXSkeletonAnimation* skeleton,
                                                                    const std::vector<std::string>& pictures,
                                                                    std::vector<std::string>& bones, int count,
                                                                    const engine::Vec2& offset) {
    std::vector<engine::RefPtr<KXSprite>> made;
    if (!skeleton || count <= 0 || pictures.empty()) return made;
    // An empty bone list asks for 0 to -1, which gives an empty order, and no sprite is made.
    const std::vector<int> order = getShuffleVector(0, static_cast<int>(bones.size()) - 1);
    std::vector<std::string> shuffled;
    for (int index : order) shuffled.push_back(bones[static_cast<std::size_t>(index)]);
    // The caller gets the new order back: the first n entries are the bones that were tried. They
    // match the returned sprites by index only if no sprite failed to load.
    bones = std::move(shuffled);
    const std::size_t n = std::min(static_cast<std::size_t>(count), bones.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Drawn anew for each bone, so a picture can appear several times while each list entry is
        // used at most once.
        const std::string& picture = pictures[static_cast<std::size_t>(KXUtils::randomInt(static_cast<int>(pictures.size())))];
        KXSprite* sprite = KXSprite::create(picture, true);
        if (!sprite) continue;
        skeleton->addChild(sprite, skeleton->getLocalZOrder() + 1);
        skeleton->bindNodeToBone(sprite, bones[i], offset, false, 0, false, 1);
        made.emplace_back(sprite);
    }
    return made;
}

void TNUtils::updateAngleWhenMove(engine::Node* node, const std::string& key, _eDirection side, float duration) {
    if (!node) return;
    // Sets the starting point of the first sample; an old entry under this key would give a false
    // first direction. Nodes moving at the same time need different keys, or they would overwrite
    // each other's position.
    helperState().m_lastPositions[key] = node->getPosition();
    // Ends a tracker still running from an earlier call, so that two don't turn the node at once.
    node->stopActionByTag(ANGLE_ACTION_TAG);
    float base = -90;
    switch (side) {
    case DIRECTION_LEFT: base = 0; break;
    case DIRECTION_RIGHT: base = 180; break;
    case DIRECTION_TOP: base = 90; break;
    default: break;
    }
    auto sample = engine::CallFunc::create([node, key, base] {
        engine::Vec2& last = helperState().m_lastPositions[key];
        const engine::Vec2 now = node->getPosition();
        const engine::Vec2 move = now - last;
        // A node standing still keeps its angle; atan2 of two zeros is 0 and would snap it to the
        // base. With base 90, a move straight up gives 90 - 90 = 0.
        if (std::fabs(move.x) > 0.01f || std::fabs(move.y) > 0.01f)
            node->setRotation(base - KXUtils::radianToDegree(std::atan2(move.y, move.x)));
        // Stored after small moves too, so steps below the threshold don't add up to a turn.
        last = now;
    });
    // The extra sample covers the end of the path: a duration of 0.5 gives 11 samples, the last
    // due at 0.55 s.
    const unsigned times = static_cast<unsigned>(static_cast<double>(duration) / 0.05) + 1;
    auto* action = engine::Repeat::create(
        engine::Sequence::create(engine::DelayTime::create(s_sampleInterval), sample), times);
    action->setTag(ANGLE_ACTION_TAG);
    node->runAction(action);
}
