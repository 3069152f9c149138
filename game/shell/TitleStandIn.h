#pragma once

#include "game/shell/PBase.h"

// A stand-in for the title scene until it exists: the princess's world with the game's name and a Play
// button that leads to the hub, reporting the title's number (7).
class TitleStandIn : public PBase {
public:
    static constexpr const char* NODE_NAME = "TitleStandIn";
    static constexpr const char* LAYOUT_FILE = "game/json/title_standin.json";
    static constexpr const char* PLAY_NAME = "play";

    static TitleStandIn* create();

    GameNumber getGameNumber() override { return GameNumber_Title; }
    bool init() override;

private:
    TitleStandIn() = default;
};
