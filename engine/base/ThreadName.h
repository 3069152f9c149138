#pragma once

namespace engine {

// Names the calling thread (at most 15 characters are kept), so that measurements and debuggers can tell
// the loaders apart. Every thread of the engine that loads resources has a name starting "loader".
void setCurrentThreadName(const char* name);

} // namespace engine
