#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

// Rows being built for a table, by key, owned until they are handed to the table. The first row of a key
// stays; a later row of the same key is dropped.
template <typename T>
class ItemRowList {
public:
    ItemRowList() = default;
    ~ItemRowList() {
        for (auto& entry : m_rows) delete entry.second;
    }
    ItemRowList(const ItemRowList&) = delete;
    ItemRowList& operator=(const ItemRowList&) = delete;

    // Enters the row under its key and returns it, or drops it and returns null when the key is taken.
    T* add(std::unique_ptr<T> row) {
        auto [it, entered] = m_rows.try_emplace(row->key, nullptr);
        if (!entered) return nullptr;
        it->second = row.release();
        return it->second;
    }

    T* find(const std::string& key) const {
        auto it = m_rows.find(key);
        return it == m_rows.end() ? nullptr : it->second;
    }

    std::size_t size() const { return m_rows.size(); }

    // Hands every row to `table`, which must be empty; the list is empty afterwards. Cannot fail.
    void moveInto(std::map<std::string, T*>& table) noexcept {
        table = std::move(m_rows);
        m_rows.clear();
    }

private:
    std::map<std::string, T*> m_rows;
};
