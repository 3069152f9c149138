#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RenderQueue::sort() {
    if (!m_needsSort) return;
    // Stable through the arrival index as the second key; std::sort needs no buffer of its own.
    m_keys.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_keys.push_back({std::isnan(m_entries[i].globalZOrder) ? 0.0f : m_entries[i].globalZOrder,
                          static_cast<std::uint32_t>(i)});
    std::sort(m_keys.begin(), m_keys.end(),
              [](const Key& a, const Key& b) { return a.z < b.z || (a.z == b.z && a.index < b.index); });
    m_sorted.clear();
    for (const Key& k : m_keys) m_sorted.push_back(m_entries[k.index]);
    m_entries.swap(m_sorted);
    m_needsSort = false;
}

} // namespace engine
