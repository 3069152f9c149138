#pragma once

#include "game/config/ConfigTableStore.h"

#include <string>
#include <vector>

// A compiled-in table of rows of type T keyed by text. T provides `key` and a static `InitData()` that
// calls beginBuild() and, when it answers true, adds its rows in listing order (the first row of a key
// wins). Readers call T::InitData() before each lookup and look rows up again after a rebuild.
template <typename T>
class ConfigDataTemplate : public ConfigTableStore<ConfigDataTemplate<T>, T> {
public:
    using Store = ConfigTableStore<ConfigDataTemplate<T>, T>;

    // The rows of a whole group ("Common" or "Common:") or of exactly one key ("Common:010"), in key order.
    // The result lives in `arr` until the next listing or rebuild.
    static std::vector<T*>* Lis(std::string prefix) {
        T::InitData();
        Store::arr.clear();
        if (prefix.empty() || prefix.back() != ':') prefix += ':';
        for (auto& entry : Store::mapdata) {
            const std::string probe = entry.first + ":";
            if (probe.compare(0, prefix.size(), prefix) == 0) Store::arr.push_back(entry.second);
        }
        return &Store::arr;
    }
};
