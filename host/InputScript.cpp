/*
 * Turns the text of a session script into a list of commands in frame order. load reads the file's
 * bytes and hands them to parse, which takes each line apart into a Command and stops at the first
 * line it cannot read, naming its number in the error. The sort comes after the last line, so
 * after a failed parse the list holds just the commands before the bad line, in the order of the
 * text.
 */
#include "host/InputScript.h"

#include "engine/events/EventKeyboard.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

bool readNumber(std::istringstream& in, float& out) { return static_cast<bool>(in >> out); }

// The stream stands right behind the last word read, so the remainder starts with a blank that has
// to go. Blanks inside the text stay, which lets a node name or an answer hold spaces.
std::string rest(std::istringstream& in) {
    std::string text;
    std::getline(in, text);
    auto first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

// Cuts the name at each '/' and tests the pieces: "shots/a.png" gives "shots" and "a.png" and
// passes, "a//b" has an empty piece and "a/../b" a "..", so both are refused. After the last piece
// start is size + 1, which ends the loop.
bool InputScript::isInsideName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

int InputScript::keyCode(const std::string& name) {
    using Key = engine::EventKeyboard::KeyCode_e;
    if (name == "back") return static_cast<int>(Key::KEY_BACK);
    if (name == "menu") return static_cast<int>(Key::KEY_MENU);
    char* end = nullptr;
    long code = std::strtol(name.c_str(), &end, 10);
    // The number counts only if strtol used up the whole text: "12x" stops at 'x' and gives -1. An
    // empty name also ends at the terminator, hence its own test.
    return (end && *end == '\0' && !name.empty()) ? static_cast<int>(code) : -1;
}

bool InputScript::load(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!engine::FileUtils::readRegularFile(path, engine::ReadLimit::SCRIPT, bytes, why)) {
        error = "cannot read " + path + ": " + why;
        return false;
    }
    return parse(std::string(bytes.begin(), bytes.end()), error);
}

bool InputScript::parse(const std::string& text, std::string& error) {
    m_commands.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::string at;
        // Blank and comment-only lines are skipped after being counted, so the numbers in errors
        // match the file.
        if (!(in >> at)) continue;
        Command c;
        c.line = number;
        std::string verb;
        long long frame = -1;
        // The frame is read as a signed number so that "-3" is seen as negative and refused; an
        // unsigned read would wrap it to a huge frame.
        if (at != "at" || !(in >> frame) || frame < 0 || !(in >> verb)) {
            error = "line " + std::to_string(number) + ": expected 'at <frame> <command>'";
            return false;
        }
        c.frame = static_cast<std::uint64_t>(frame);
        bool ok = true;
        if (verb == "down" || verb == "move" || verb == "up" || verb == "cancel") {
            c.kind = verb == "down" ? Kind_e::DOWN : verb == "move" ? Kind_e::MOVE : verb == "up" ? Kind_e::UP : Kind_e::CANCEL;
            ok = static_cast<bool>(in >> c.id) && readNumber(in, c.x) && readNumber(in, c.y);
        } else if (verb == "tap") {
            c.kind = Kind_e::TAP;
            c.text = rest(in);
            ok = !c.text.empty();
        } else if (verb == "key") {
            c.kind = Kind_e::KEY;
            std::string key;
            ok = static_cast<bool>(in >> key) && (c.id = keyCode(key)) >= 0;
        } else if (verb == "background" || verb == "foreground") {
            c.kind = verb == "background" ? Kind_e::BACKGROUND : Kind_e::FOREGROUND;
        } else if (verb == "screenshot") {
            c.kind = Kind_e::SCREENSHOT;
            c.text = rest(in);
            ok = !c.text.empty();
        } else if (verb == "answer") {
            c.kind = Kind_e::ANSWER;
            // ok is settled before the text is read, because an answer may come without any.
            ok = static_cast<bool>(in >> c.id >> c.code);
            c.text = rest(in);
        } else if (verb == "expect") {
            c.kind = Kind_e::EXPECT;
            ok = static_cast<bool>(in >> c.text);
            c.value = rest(in);
            ok = ok && !c.value.empty();
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": cannot read '" + verb + "'";
            return false;
        }
        m_commands.push_back(std::move(c));
    }
    // Commands of one frame must keep their order in the script, such as a down before its up.
    std::stable_sort(m_commands.begin(), m_commands.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    return true;
}
