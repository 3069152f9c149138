#pragma once

#include <vector>

namespace engine {

class Ref;

// Objects whose creating reference is released at the end of the frame. Pools nest; the innermost one
// of the calling thread takes new objects.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    // Releases every object added so far; objects autoreleased while clearing go to the next clear.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

    // The innermost pool of this thread; a thread without one gets a pool that lives as long as it does.
    static AutoreleasePool& current();

private:
    std::vector<Ref*> m_objects;
    AutoreleasePool* m_outer = nullptr;
};

} // namespace engine
