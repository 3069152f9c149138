#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/GL.h"
#include "engine/render/RenderCommand.h"

#include <cstdint>
#include <vector>

namespace engine {

class GLProgram;
class GLProgramState;

// The commands of one queue (the frame, or a group) as the renderer copied them.
class RenderQueue {
public:
    struct Entry {
        float globalZOrder = 0.0f;
        RenderCommand::Type_e type = RenderCommand::Type_e::TRIANGLES;
        // Triangles: vertices and indices in the renderer's frame arena.
        std::uint32_t vertexStart = 0, vertexCount = 0, indexStart = 0, indexCount = 0;
        // The indices are the quad pattern (0,1,2, 3,2,1 per quad) and are not stored.
        bool quads = false;
        GLuint textureName = 0;
        GLProgramState* programState = nullptr;
        GLProgram* program = nullptr;
        std::uint64_t uniformsHash = 0;
        BlendFunc blend;
        std::uint32_t projection = 0;
        // Custom: index of the callback; group: the queue.
        std::int32_t index = 0;
    };

    void push(const Entry& entry) {
        if (entry.globalZOrder != 0.0f) m_needsSort = true;
        m_entries.push_back(entry);
    }
    // Negative, zero and positive global z-order, each keeping the order of arrival.
    void sort();
    void clear() {
        m_entries.clear();
        m_needsSort = false;
    }
    std::size_t size() const { return m_entries.size(); }
    const Entry& operator[](std::size_t i) const { return m_entries[i]; }
    // The last entry, null when empty.
    Entry* back() { return m_entries.empty() ? nullptr : &m_entries.back(); }

private:
    struct Key {
        float z;
        std::uint32_t index;
    };
    std::vector<Entry> m_entries;
    // Kept between frames so that sorting does not allocate.
    std::vector<Key> m_keys;
    std::vector<Entry> m_sorted;
    bool m_needsSort = false;
};

} // namespace engine
