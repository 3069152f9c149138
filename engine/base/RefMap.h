/*
 * Wraps an unordered map of object pointers and keeps one reference per stored entry: insertion
 * and copying retain, while removal, replacement and destruction release. Values must not be null,
 * since they are dereferenced without a check.
 */
#pragma once

#include "engine/base/Ref.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A map whose values are held by reference.
template <class K, class V>
class RefMap {
public:
    using Storage = std::unordered_map<K, V>;

    RefMap() = default;
    RefMap(const RefMap& other) : m_items(other.m_items) { for (auto& kv : m_items) kv.second->retain(); }
    RefMap& operator=(const RefMap& other) {
        if (this != &other) {
            // The copy retains the new values first; after the swap its destructor releases the
            // old ones.
            RefMap copy(other);
            m_items.swap(copy.m_items);
        }
        return *this;
    }
    ~RefMap() { clear(); }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }

    // Returns a borrowed pointer, or null for an unknown key; the caller retains it to outlive the
    // entry.
    V at(const K& key) const {
        auto it = m_items.find(key);
        return it == m_items.end() ? nullptr : it->second;
    }
    bool contains(const K& key) const { return m_items.count(key) != 0; }

    void insert(const K& key, V value) {
        // Retaining before the old value is released keeps the object alive when the same one is
        // inserted again under its key.
        value->retain();
        auto it = m_items.find(key);
        if (it != m_items.end()) {
            V old = it->second;
            it->second = value;
            old->release();
        } else {
            m_items.emplace(key, value);
        }
    }
    bool erase(const K& key) {
        auto it = m_items.find(key);
        if (it == m_items.end()) return false;
        V old = it->second;
        m_items.erase(it);
        old->release();
        return true;
    }
    void clear() {
        // The map is emptied before the releases, so a destructor that reaches back into it finds
        // no dying entries.
        Storage items;
        items.swap(m_items);
        for (auto& kv : items) kv.second->release();
    }
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(m_items.size());
        for (auto& kv : m_items) out.push_back(kv.first);
        return out;
    }

    typename Storage::const_iterator begin() const { return m_items.begin(); }
    typename Storage::const_iterator end() const { return m_items.end(); }

private:
    Storage m_items;
};

} // namespace engine
