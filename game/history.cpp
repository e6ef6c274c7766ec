/*
 * Stores whole positions and an index to the current one, so undo and redo only move that index.
 */
#include "game/history.h"

namespace vantrel::game {

Outcome History::play(Cell cell)
{
    // Played on a copy, so a refused move leaves the moves waiting for redo intact.
    Game next = game();
    const Outcome outcome = next.play(cell);
    if (outcome == Outcome::Placed) {
        m_positions.resize(m_at + 1);
        m_positions.push_back(next);
        ++m_at;
    }
    return outcome;
}

void History::newGame(Player first)
{
    m_positions.assign(1, Game{});
    m_positions.front().newGame(first);
    m_at = 0;
}

bool History::undo()
{
    if (!canUndo())
        return false;
    --m_at;
    return true;
}

bool History::redo()
{
    if (!canRedo())
        return false;
    ++m_at;
    return true;
}

} // namespace vantrel::game
