#pragma once

#include "game/shell/PBase.h"

// A stand-in for a mini-game scene (1 to 6) until it exists: the princess's world with the hub's picture
// of that game's place, reporting the game's number.
class MiniGameStandIn : public PBase {
public:
    static constexpr const char* NODE_NAME = "MiniGameStandIn";

    static MiniGameStandIn* create(GameNumber number);
    // Registers a stand-in under every number of 1 to 6 that no scene has taken; called after the
    // scenes' own registrations.
    static void registerFreeNumbers();

    GameNumber getGameNumber() override { return m_number; }
    bool init() override;

private:
    explicit MiniGameStandIn(GameNumber number) : m_number(number) {}

    GameNumber m_number;
};
