#pragma once

#include "game/shell/PBase.h"

namespace engine {
class Node;
} // namespace engine

// What the registry holds for the hub (9) until the hub scene registers: the princess's world with the
// game's name.
class HubStandIn : public PBase {
public:
    static constexpr const char* NODE_NAME = "HubStandIn";
    static constexpr const char* LAYOUT_FILE = "game/json/hub_standin.json";

    static engine::Node* createSceneNode(void* parameter);

    GameNumber getGameNumber() override { return GameNumber_Hub; }
    bool init() override;

private:
    HubStandIn() = default;
};
