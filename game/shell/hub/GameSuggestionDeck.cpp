/*
 * Draws a game from a deck kept between calls; last and lastSuggested matter only on a call that
 * finds it empty.
 */
#include "game/shell/hub/GameSuggestionDeck.h"

#include <algorithm>

int GameSuggestionDeck::draw(int last, int lastSuggested, const RandomIndex& random) {
    if (m_entries.empty()) {
        for (int game : {1, 4, 5})
            if (game != last && game != lastSuggested) m_entries.push_back(game);
        for (int game : {2, 3, 6}) m_entries.push_back(game);
    }
    const int count = static_cast<int>(m_entries.size());
    int index = random ? random(count) : 0;
    // Without a random function, or with an index out of range, the first entry is drawn.
    if (index < 0 || index >= count) index = 0;
    const int value = m_entries[static_cast<std::size_t>(index)];
    std::erase(m_entries, value);
    return value;
}
