#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Owning handle on a reference-counted object: retains what it takes, releases what it drops.
// Copies retain again; moves hand the reference over.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : m_object(object) { retainObject(); }
    RefPtr(const RefPtr& other) : m_object(other.m_object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : m_object(other.get()) { retainObject(); }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) { reset(other.m_object); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) { reset(object); return *this; }
    RefPtr& operator=(std::nullptr_t) { reset(); return *this; }

    // Retains the new object before releasing the old, so resetting to the held object is safe.
    void reset(T* object = nullptr) {
        if (object == m_object) return;
        T* old = m_object;
        m_object = object;
        retainObject();
        if (old) old->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    operator T*() const { return m_object; }

private:
    void retainObject() { if (m_object) m_object->retain(); }
    void releaseObject() {
        if (m_object) std::exchange(m_object, nullptr)->release();
    }

    T* m_object = nullptr;
};

} // namespace engine
