/*
 * Reads and writes two fields of the shared flow state, so resetFlowState puts both back to their
 * defaults.
 */
#include "game/common/flow/GameFlow.h"

#include "game/common/flow/FlowState.h"

GameNumber GameFlow::getLastGame() { return flowState().m_lastGame; }
void GameFlow::setLastGame(GameNumber number) { flowState().m_lastGame = number; }

bool GameFlow::isHomePageToMain() { return flowState().m_isHomePageToMain; }
void GameFlow::setHomePageToMain(bool value) { flowState().m_isHomePageToMain = value; }
