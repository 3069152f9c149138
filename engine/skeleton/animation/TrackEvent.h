#pragma once

#include <functional>

namespace engine::skeleton {

class Event;
class TrackEntry;

// What an animation state tells its listeners. START: the entry became current; INTERRUPT: another
// entry replaced it (it may still be mixed out); END: it will never be applied again; DISPOSE: the
// state let go of it (after END, or for a queued entry that never started); COMPLETE: it reached its
// end, or the end of a loop (loopCount = loops done); EVENT: an event key was passed (event set).
struct TrackEvent {
    enum class Type_e { START, INTERRUPT, END, COMPLETE, DISPOSE, EVENT };

    Type_e type;
    TrackEntry* entry;
    const Event* event = nullptr;
    int loopCount = 0;
};

using TrackListener = std::function<void(const TrackEvent&)>;

} // namespace engine::skeleton
