/*
 * Wraps a vector of object pointers and holds one reference for each slot, so an object stored
 * twice is retained twice. Adding and copying retain, removing and destroying release, and moves
 * or swaps hand the references over without touching a count. Elements must not be null, since
 * they are dereferenced without a check.
 */
#pragma once

#include "engine/base/Ref.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

// A vector that holds a reference to each element.
template <class T>
class RefVector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    RefVector() = default;
    RefVector(std::initializer_list<T> items) { for (T item : items) pushBack(item); }
    RefVector(const RefVector& other) : m_items(other.m_items) { retainAll(); }
    RefVector(RefVector&& other) noexcept : m_items(std::move(other.m_items)) { other.m_items.clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The new elements are retained in the copy before its destructor releases the old
            // ones, so objects present in both lists survive.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            // Releases this vector's own elements first; the swap then takes over the other's
            // references and leaves it empty.
            clear();
            m_items.swap(other.m_items);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void swap(RefVector& other) noexcept { m_items.swap(other.m_items); }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    void reserve(std::size_t n) { m_items.reserve(n); }

    // Bounds-checked, throwing std::out_of_range, unlike operator[]. The accessors return borrowed
    // pointers without retaining.
    T at(std::size_t i) const { return m_items.at(i); }
    T operator[](std::size_t i) const { return m_items[i]; }
    T front() const { return m_items.front(); }
    T back() const { return m_items.back(); }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    bool contains(T item) const { return std::find(m_items.begin(), m_items.end(), item) != m_items.end(); }
    std::ptrdiff_t indexOf(T item) const {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : it - m_items.begin();
    }

    void pushBack(T item) {
        item->retain();
        m_items.push_back(item);
    }
    // The index may equal size(), which appends; anything larger is out of range.
    void insert(std::size_t index, T item) {
        item->retain();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    // The vector must not be empty. The release may delete the object, so a caller that still
    // needs it retains it beforehand.
    void popBack() {
        T last = m_items.back();
        m_items.pop_back();
        last->release();
    }
    // Removes the first occurrence; returns whether there was one.
    bool eraseObject(T item) {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end()) return false;
        m_items.erase(it);
        item->release();
        return true;
    }
    void erase(std::size_t index) {
        // The pointer is saved and its slot removed before the release, so a destructor that looks
        // at this vector no longer finds the object.
        T item = m_items[index];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void clear() {
        // Swapping the elements out first means that destructors run by the releases see an empty
        // vector, and anything they add to it stays.
        std::vector<T> items;
        items.swap(m_items);
        for (T item : items) item->release();
    }

    // Direct access for sorting; the set of elements must not change.
    std::vector<T>& raw() { return m_items; }
    const std::vector<T>& raw() const { return m_items; }

private:
    void retainAll() { for (T item : m_items) item->retain(); }

    std::vector<T> m_items;
};

} // namespace engine
