#pragma once

// Enters the mini-game scenes into the scene registry. Defined at the top of game/, above the scenes,
// so the shell starts them without including them.
void registerGameScenes();
