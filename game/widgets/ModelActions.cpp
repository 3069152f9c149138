#include "game/widgets/Model.h"

#include "engine/actions/Actions.h"

// Stand-ins for the game's canned bounce and breathing actions until those services are on this branch:
// the same shape and tags, built on the node's current scale.
namespace {

constexpr int kBounceTag = 32137;

} // namespace

void Model::playBounceOnce(engine::Node* node) {
    if (!node) return;
    node->stopActionByTag(kBounceTag);
    const float sx = node->getScaleX(), sy = node->getScaleY();
    engine::Action* action = engine::Sequence::create(
        engine::ScaleTo::create(0.15f, 0.8f * sx, 0.8f * sy), engine::ScaleTo::create(0.15f, 1.1f * sx, 1.1f * sy),
        engine::ScaleTo::create(0.15f, 0.9f * sx, 0.9f * sy), engine::ScaleTo::create(0.15f, sx, sy),
        engine::DelayTime::create(3.0f), nullptr);
    action->setTag(kBounceTag);
    node->runAction(action);
}

void Model::playBreath(engine::Node* node, bool alternate, float factor) {
    if (!node) return;
    node->stopActionByTag(BREATH_TAG);
    const float sx = node->getScaleX(), sy = node->getScaleY();
    engine::Action* action = engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(1.0f, factor * sx, alternate ? sy : factor * sy),
        engine::ScaleTo::create(1.0f, sx, alternate ? factor * sy : sy), nullptr));
    action->setTag(BREATH_TAG);
    node->runAction(action);
}
