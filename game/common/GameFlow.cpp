/*
 * Defines the shared scene-flow state, starting with the hub as last game.
 */
#include "game/common/GameFlow.h"

GameNumber GameFlow::s_lastGame = GameNumber_Hub;
bool GameFlow::s_isHomePageToMain = false;
