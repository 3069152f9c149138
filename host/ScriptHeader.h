#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The words of a script's header lines that start with the marker ("# host:", "# after:", ...), in order.
// Those lines are comments to the script itself; the programs that run scripts read them.
inline std::vector<std::string> scriptHeaderWords(const std::string& path, const std::string& marker) {
    std::vector<std::string> words;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (line.rfind(marker, 0) != 0) continue;
        std::istringstream in(line.substr(marker.size()));
        for (std::string word; in >> word;) words.push_back(word);
    }
    return words;
}

// The host options of a script's "# host:" lines; an option starting with "{resources}" names a file of
// the resource folder given.
inline std::vector<std::string> scriptHostOptions(const std::string& path, const std::string& resources) {
    std::vector<std::string> words = scriptHeaderWords(path, "# host:");
    const std::string token = "{resources}";
    for (std::string& word : words)
        if (word.rfind(token, 0) == 0) word = resources + word.substr(token.size());
    return words;
}
