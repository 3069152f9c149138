#include "engine/render/RenderQueue.h"

#include <algorithm>

namespace engine {

void RenderQueue::sort() {
    if (!m_needsSort) return;
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.globalZOrder < b.globalZOrder; });
    m_needsSort = false;
}

} // namespace engine
