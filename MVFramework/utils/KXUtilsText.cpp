/*
 * Limits how often a click key may pass, and splits, replaces, compares and parses text. C strings
 * go through view, so a null pointer counts as empty text; the overloads that take the text itself
 * as a C string copy it and hand over to the std::string ones. Only the throttle keeps anything
 * between calls, in kxUtilsState; the rest works on its arguments alone.
 */
#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/utils/KXUtilsState.h"

#include <cstdlib>
#include <string_view>

namespace {

// A string_view may not be built from a null pointer, hence the test. The view owns nothing, so
// the text must outlive it.
std::string_view view(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// The C library's text-to-integer reading (blanks, a sign, digits; anything else stops it).
int toInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// Reads the number at the front; text without one gives 0.
double toDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

} // namespace

// ---- throttle

bool KXUtils::canClick(const char* key, long intervalMs) {
    std::int64_t now = millisecond();
    auto [it, inserted] = kxUtilsState().m_canClickLastTimeMap.try_emplace(std::string(view(key)), now);
    if (inserted) return true;
    // A refused click leaves the stored time alone, so steady tapping does not prolong the wait.
    // With an interval of 500, clicks at 0, 500 and 501 ms pass, fail and pass.
    if (now - it->second <= intervalMs) return false;
    it->second = now;
    return true;
}

// ---- texts

void KXUtils::split(const std::string& text, const char* separator, std::vector<std::string>& out, SplitMode_e mode) {
    // Pieces are appended; what out already holds stays. An empty separator yields the whole text
    // as one piece.
    std::string_view sep = view(separator);
    if (sep.empty()) {
        out.push_back(text);
        return;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t found = text.find(sep, start);
        if (found == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, found - start));
        if (mode == SPLIT_KEEP_EMPTY) {
            start = found + sep.size();
            continue;
        }
        // Moves past the run of separator characters, so "a,,b," gives "a" and "b", while keeping
        // empties gives "a", "", "b" and "". A leading separator still yields an empty first piece
        // in both modes.
        start = text.find_first_not_of(sep, found);
        if (start == std::string::npos) return;
    }
}

void KXUtils::split(const char* text, const char* separator, std::vector<std::string>& out) {
    split(std::string(view(text)), separator, out);
}

// Changes the first occurrence only and tells whether there was one.
bool KXUtils::replace(std::string& text, const char* from, const char* to) {
    std::string_view pattern = view(from);
    if (pattern.empty()) return false;
    std::size_t found = text.find(pattern);
    if (found == std::string::npos) return false;
    text.replace(found, pattern.size(), view(to));
    return true;
}

std::string KXUtils::replace(const char* text, const char* from, const char* to) {
    std::string copy(view(text));
    replace(copy, from, to);
    return copy;
}

// Returns true even when nothing matched, unlike replace.
bool KXUtils::replaceAll(std::string& text, const char* from, const char* to) {
    std::string_view pattern = view(from);
    if (pattern.empty()) return true;
    std::string_view replacement = view(to);
    std::string result;
    std::size_t start = 0;
    // The search runs over the unchanged text and never over inserted replacements: "a" to "ab"
    // turns "aa" into "abab" and ends.
    for (std::size_t found = text.find(pattern); found != std::string::npos; found = text.find(pattern, start)) {
        result.append(text, start, found - start);
        result.append(replacement);
        start = found + pattern.size();
    }
    result.append(text, start, std::string::npos);
    text.swap(result);
    return true;
}

std::string KXUtils::replaceAll(const char* text, const char* from, const char* to) {
    std::string copy(view(text));
    replaceAll(copy, from, to);
    return copy;
}

bool KXUtils::startWith(const std::string& text, const char* prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix compares unequal; an
    // empty prefix matches everything.
    return std::string_view(text).substr(0, view(prefix).size()) == view(prefix);
}

bool KXUtils::startWith(const char* text, const char* prefix) { return startWith(std::string(view(text)), prefix); }

bool KXUtils::endWith(const std::string& text, const char* suffix) {
    std::string_view pattern = view(suffix);
    if (pattern.empty()) return true;
    std::size_t last = text.rfind(pattern);
    // The npos test is needed because the sum wraps: for "ab" and "xyz", npos + 3 is 2, the text's
    // size, and would count as a match.
    return last != std::string::npos && last + pattern.size() == text.size();
}

bool KXUtils::endWith(const char* text, const char* suffix) { return endWith(std::string(view(text)), suffix); }

bool KXUtils::equals(const std::string& a, const char* b) { return std::string_view(a) == view(b); }

bool KXUtils::equals(const char* a, const char* b) { return view(a) == view(b); }

// ---- parsing

void KXUtils::parsePositionCString(const char* text, float& x, float& y) {
    std::string_view t = view(text);
    std::size_t comma = t.find(',');
    if (comma == std::string_view::npos) return;
    // The first and last characters are dropped as brackets: "{12,34}" gives "12" and "34".
    // Without a comma, x and y keep their values.
    std::string first = comma > 1 ? std::string(t.substr(1, comma - 1)) : std::string();
    std::string_view rest = t.substr(comma + 1);
    std::string second(rest.empty() ? rest : rest.substr(0, rest.size() - 1));
    x = static_cast<float>(toDouble(first));
    y = static_cast<float>(toDouble(second));
}

void KXUtils::parsePositionString(const std::string& text, float& x, float& y) {
    parsePositionCString(text.c_str(), x, y);
}

engine::Color3B KXUtils::parseColorString(const std::string& text) {
    std::size_t first = text.find('|');
    if (first == std::string::npos) return engine::Color3B(0, 0, 0);
    std::size_t second = text.find('|', first + 1);
    if (second == std::string::npos) return engine::Color3B(0, 0, 0);
    // Only the low eight bits stay, so 256 becomes 0 and -1 becomes 255.
    auto channel = [](const std::string& piece) { return static_cast<std::uint8_t>(toInt(piece) & 0xFF); };
    return engine::Color3B(channel(text.substr(0, first)), channel(text.substr(first + 1, second - first - 1)),
                           channel(text.substr(second + 1)));
}

// Appends to out; empty text adds nothing, and a trailing comma adds no extra number: "1,2," gives
// 1 and 2.
void KXUtils::parseIntString(const char* text, std::vector<int>& out) {
    std::string t(view(text));
    std::size_t p = 0;
    while (p < t.size()) {
        // A comma in a piece's first place belongs to the piece.
        std::size_t comma = t.find(',', p + 1);
        out.push_back(toInt(t.substr(p, comma == std::string::npos ? std::string::npos : comma - p)));
        if (comma == std::string::npos) return;
        p = comma + 1;
    }
}
