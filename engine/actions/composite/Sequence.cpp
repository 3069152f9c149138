#include "engine/actions/composite/Sequence.h"

#include "engine/actions/ActionCreate.h"
#include "engine/actions/composite/NoOpAction.h"
#include "engine/base/Log.h"

#include <cfloat>
#include <cmath>

namespace engine {

namespace {
// Drops the trailing nulls; false when a null precedes an action.
bool collect(const std::vector<FiniteTimeAction*>& in, std::vector<FiniteTimeAction*>& out) {
    std::size_t n = in.size();
    while (n > 0 && !in[n - 1]) --n;
    for (std::size_t i = 0; i < n; ++i) {
        if (!in[i]) return false;
        out.push_back(in[i]);
    }
    return true;
}
} // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> list;
    if (!collect(actions, list)) {
        Log::warn("Sequence", "null action in the list");
        return nullptr;
    }
    if (list.empty()) return createWithTwoActions(NoOpAction::create(), NoOpAction::create());
    if (list.size() == 1) return createWithTwoActions(list[0], NoOpAction::create());
    Sequence* sequence = createWithTwoActions(list[0], list[1]);
    for (std::size_t i = 2; i < list.size() && sequence; ++i) sequence = createWithTwoActions(sequence, list[i]);
    return sequence;
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createAutoreleased(new Sequence(), [&](Sequence* s) { return s->initWithTwoActions(first, second); });
}

bool Sequence::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second) return false;
    double total = first->getDurationExact() + second->getDurationExact();
    if (!ActionInterval::initWithDuration(0.0f)) return false;
    setDurationExact(total);
    first->retain();
    second->retain();
    safeRelease(m_actions[0]);
    safeRelease(m_actions[1]);
    m_actions[0] = first;
    m_actions[1] = second;
    m_split = total > 0.0 ? first->getDurationExact() / total : 0.0;
    return true;
}

Sequence::~Sequence() {
    safeRelease(m_actions[0]);
    safeRelease(m_actions[1]);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_last = -1;
}

void Sequence::stop() {
    if (m_last != -1) m_actions[m_last]->stop();
    m_last = -1;
    ActionInterval::stop();
}

namespace {
// Ratios of nested parts come out a few units of the last place off; seams and ends are snapped.
bool near(double a, double b) { return std::fabs(a - b) <= 16.0 * DBL_EPSILON; }
} // namespace

void Sequence::updateExact(double t) {
    // A part of zero length is only a moment: the other part takes every t around it, so an
    // overshooting ease never crosses back over it.
    int found;
    if (m_split <= 0.0) {
        found = 1;
    } else if (m_split >= 1.0) {
        found = t == 1.0 ? 1 : 0;
    } else {
        if (near(t, m_split)) t = m_split;
        found = t < m_split ? 0 : 1;
    }
    double local;
    if (found == 0) {
        local = t / m_split;
    } else {
        local = m_split >= 1.0 ? 1.0 : (t - m_split) / (1.0 - m_split);
    }
    if (near(local, 1.0)) local = 1.0;
    if (near(local, 0.0)) local = 0.0;

    if (found == 1) {
        if (m_last == -1) {
            // The first part was skipped over: it still runs, start to end.
            startChild(m_actions[0], m_target);
            m_actions[0]->progressTo(1.0);
            m_actions[0]->stop();
        } else if (m_last == 0) {
            m_actions[0]->progressTo(1.0);
            m_actions[0]->stop();
        }
    } else if (m_last == 1) {
        // Back over the seam: the second part is rewound (an instant has nothing to rewind).
        if (m_actions[1]->getDurationExact() > 0.0) m_actions[1]->progressTo(0.0);
        m_actions[1]->stop();
    }

    if (found != m_last) startChild(m_actions[found], m_target);
    m_last = found;
    m_actions[found]->progressTo(local);
}

Sequence* Sequence::clone() const {
    FiniteTimeAction* a = m_actions[0]->clone();
    FiniteTimeAction* b = m_actions[1]->clone();
    return a && b ? createWithTwoActions(a, b) : nullptr;
}

Sequence* Sequence::reverse() const {
    FiniteTimeAction* a = m_actions[1]->reverse();
    FiniteTimeAction* b = m_actions[0]->reverse();
    return a && b ? createWithTwoActions(a, b) : nullptr;
}

} // namespace engine
