#include "game/common/flow/GameFlow.h"

GameNumber GameFlow::s_lastGame = GameNumber_Hub;
bool GameFlow::s_isHomePageToMain = false;
