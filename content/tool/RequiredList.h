#pragma once

#include <string>
#include <vector>

namespace content {

// The resource names that tables and code look up, from content/required/*.txt: one a line,
// '#' comments, numbered ranges "name_%03d.png 1..20". Fill rules in the manifests make
// placeholders for the names that no explicit source produces.
class RequiredList {
public:
    void read(const std::string& folder);

    const std::vector<std::string>& pictures() const { return m_pictures; }
    const std::vector<std::string>& sounds() const { return m_sounds; }
    // Skeleton base paths: names under game/skeleton/ without an extension, or with .json or .atlas.
    const std::vector<std::string>& skeletons() const { return m_skeletons; }

    // '*' matches within one folder level, "**" across levels.
    static bool matches(const std::string& pattern, const std::string& path);

private:
    std::vector<std::string> m_pictures, m_sounds, m_skeletons;
};

} // namespace content
