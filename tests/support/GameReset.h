#pragma once

namespace testing_support {

// The game's process-wide state back at its start: framework settings and state, platform queries,
// language, save data, the game's state structures (scene switch, scenes, helpers, hints, screen), the
// search paths and the key-value store (flushed, then reopened at its next use).
void resetGameState();

} // namespace testing_support
