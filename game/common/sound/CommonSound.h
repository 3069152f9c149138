#pragma once

#include "game/common/sound/MVAudioControllerT.h"
#include "game/config/SoundTemplate.h"

#include <string>
#include <vector>

// The game's sound service, part of the Common facade.
namespace Common {

// The one sound controller; every scene plays its sounds by key through it.
extern MVAudioControllerT<SoundTemplate> sound;

// Preloads every sound of the group "Common".
void loadCommonEffect();
// The keys of the group "Common": every scene plays them, so a scene switch keeps them loaded.
std::vector<std::string> commonEffectKeys();

// Stops the sound controller's tick; the application calls it before the director goes.
void shutdown();

} // namespace Common
