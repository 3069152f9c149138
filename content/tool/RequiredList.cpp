/*
 * Gathers the resource names listed in a folder's text files into pictures, sounds and skeletons,
 * and matches paths against wildcard patterns. Numbered ranges are expanded first, then each name
 * is sorted by its ending or its folder; names that fit no group are dropped. Sets collect the
 * names, so duplicates vanish and the order does not depend on the files.
 */
#include "RequiredList.h"

#include "Numbering.h"
#include "Options.h"
#include "SourceFile.h"
#include "Sources.h"

#include <algorithm>
#include <set>

namespace content {

namespace {

bool endsWith(const std::string& text, const std::string& tail)
{
    // The size test comes first, as the subtraction would wrap around for a text shorter than the
    // tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool matchFrom(const std::string& p, size_t pi, const std::string& s, size_t si)
{
    while (pi < p.size()) {
        if (p[pi] == '*') {
            bool deep = pi + 1 < p.size() && p[pi + 1] == '*';
            size_t next = pi + (deep ? 2 : 1);
            for (size_t k = si; k <= s.size(); ++k) {
                if (matchFrom(p, next, s, k))
                    return true;
                if (k < s.size() && s[k] == '/' && !deep)
                    return false;
            }
            return false;
        }
        if (si >= s.size() || p[pi] != s[si])
            return false;
        ++pi, ++si;
    }
    // The pattern must use up the whole path, not just its beginning.
    return si == s.size();
}

} // namespace

bool RequiredList::matches(const std::string& pattern, const std::string& path)
{
    return matchFrom(pattern, 0, path, 0);
}

void RequiredList::read(const std::string& folder)
{
    std::set<std::string> pictures, sounds, skeletons;
    for (const std::string& file : Sources::list(folder, ".txt", false)) {
        for (const Line& line : SourceFile::read(file)) {
            std::vector<std::string> names;
            const std::string& pattern = line.tokens[0].text;
            int first = 0, last = 0;
            if (line.tokens.size() > 1 && Numbering::parseRange(line, line.tokens[1].text, first, last)) {
                for (int n = first; n <= last; ++n)
                    names.push_back(Numbering::format(line, pattern, n));
            } else {
                names.push_back(pattern);
            }
            for (std::string& name : names) {
                if (endsWith(name, ".png")) {
                    pictures.insert(name);
                } else if (endsWith(name, ".mp3")) {
                    sounds.insert(name);
                } else if (name.compare(0, 14, "game/skeleton/") == 0) {
                    // "game/skeleton/cat.json" and "game/skeleton/cat.atlas" both become
                    // "game/skeleton/cat", which the set keeps once.
                    if (endsWith(name, ".json") || endsWith(name, ".atlas"))
                        name = name.substr(0, name.rfind('.'));
                    // Searching from the last slash ignores dots in folder names; a file name that
                    // still has a dot is left out.
                    if (name.find('.', name.rfind('/')) == std::string::npos)
                        skeletons.insert(name);
                }
            }
        }
    }
    m_pictures.assign(pictures.begin(), pictures.end());
    m_sounds.assign(sounds.begin(), sounds.end());
    m_skeletons.assign(skeletons.begin(), skeletons.end());
}

} // namespace content
