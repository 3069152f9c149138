#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A scripted session for the headless host: one command a line, each at a frame number.
//
//   at <frame> down <id> <x> <y>      touch began at design coordinates
//   at <frame> move <id> <x> <y>
//   at <frame> up <id> <x> <y>
//   at <frame> cancel <id> <x> <y>
//   at <frame> tap <node name>        down at the centre of the first node of that name, up a frame later
//   at <frame> tap @<key>             the same at the point "x y" the script value of that key names
//                                     (nothing when it names none)
//   at <frame> key back|menu|<code>   pressed and released
//   at <frame> background | foreground
//   at <frame> screenshot <file>      with a screenshot folder, a name inside it (subfolders allowed)
//   at <frame> answer <type> <code> [text...]   an answer from the Java side
//   at <frame> expect node <name>     a visible node of that name is in the running scene
//   at <frame> expect nonode <name>   no visible node of that name is
//   at <frame> expect <key> <value>   the application's script value of that key reads <value>
//
// Blank lines and text after '#' are ignored.
class InputScript {
public:
    enum class Kind_e { DOWN, MOVE, UP, CANCEL, TAP, KEY, BACKGROUND, FOREGROUND, SCREENSHOT, ANSWER, EXPECT };

    struct Command {
        std::uint64_t frame = 0;
        Kind_e kind = Kind_e::DOWN;
        int id = 0;          // touch id, key code or answer type
        int code = 0;        // answer result code
        float x = 0, y = 0;  // design coordinates
        std::string text;    // node name, file, answer text or expected key
        std::string value;   // expected value
        int line = 0;
    };

    // Reads a script; on a bad line returns false and says which line in `error`.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    // Commands in frame order (stable for equal frames).
    const std::vector<Command>& commands() const { return m_commands; }

    static int keyCode(const std::string& name);
    // Whether a screenshot name stays inside its folder: relative, without "..", "." or empty parts.
    static bool isInsideName(const std::string& name);

private:
    std::vector<Command> m_commands;
};
