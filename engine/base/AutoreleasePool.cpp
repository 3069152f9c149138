/*
 * Keeps a per-thread stack of pools that release their objects when cleared or destroyed. Pools
 * must be destroyed in reverse order of creation, as each restores its outer one.
 */
#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
thread_local AutoreleasePool* s_innermost = nullptr;
}

AutoreleasePool::AutoreleasePool() : m_outer(s_innermost) {
    s_innermost = this;
}

AutoreleasePool::~AutoreleasePool() {
    clear();
    s_innermost = m_outer;
}

void AutoreleasePool::addObject(Ref* object) {
    m_objects.push_back(object);
}

void AutoreleasePool::clear() {
    std::vector<Ref*> objects;
    // Releasing can add objects to this pool, so the loop runs over a detached list.
    objects.swap(m_objects);
    for (Ref* object : objects) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

AutoreleasePool& AutoreleasePool::current() {
    if (!s_innermost) {
        thread_local std::unique_ptr<AutoreleasePool> s_threadPool;
        // The constructor sets s_innermost, which makes the dereference below valid.
        s_threadPool = std::make_unique<AutoreleasePool>();
    }
    return *s_innermost;
}

} // namespace engine
