#pragma once

#include <map>
#include <string>

// The rows of a table by key, compared byte-wise. The map owns its rows: they are deleted when the map
// goes away at the end of the run.
template <typename T>
class ConfigRowMap : public std::map<std::string, T*> {
public:
    ConfigRowMap() = default;
    ConfigRowMap(const ConfigRowMap&) = delete;
    ConfigRowMap& operator=(const ConfigRowMap&) = delete;
    ~ConfigRowMap() { deleteRows(); }

    // Deletes every row and empties the map.
    void deleteRows() {
        for (auto& entry : *this) delete entry.second;
        this->clear();
    }
};
