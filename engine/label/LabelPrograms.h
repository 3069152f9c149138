#pragma once

namespace engine {

class GLProgramState;

// The programs that draw TTF atlas pages: each takes one channel of the page as coverage and
// multiplies the vertex colour (premultiplied) by it. Shared states; render thread.
class LabelPrograms {
public:
    enum class Channel_e { FILL, OUTLINE, SHADOW };
    // Null with a log line when the program does not build.
    static GLProgramState* stateFor(Channel_e channel);
};

} // namespace engine
