#pragma once

#include <functional>
#include <vector>

// The hub bubble's shuffle deck of mini-games: it goes through its games before it repeats them, and
// is refilled only when it has run out.
class GameSuggestionDeck {
public:
    // n -> 0 <= index < n.
    using RandomIndex = std::function<int(int)>;

    // Refills an empty deck (1, 4 and 5 unless equal to last or to the last suggestion; 2, 3 and 6
    // always), then draws one entry at random and removes every entry equal to it.
    int draw(int last, int lastSuggested, const RandomIndex& random);

    const std::vector<int>& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

private:
    std::vector<int> m_entries;
};
