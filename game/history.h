#pragma once

// A game with every position it went through: undo goes back as far as the
// first move, redo forward again through the end of the game.

#include "game/game.h"

#include <cstddef>
#include <vector>

namespace vantrel::game {

class History {
public:
    // A move of the player whose turn it is; one that places a mark forgets
    // whatever could have been redone.
    Outcome play(Cell cell);
    // A new game and a new history; `first` moves first.
    void newGame(Player first = Player::One);
    // Each takes back or replays one move, or does nothing and says so.
    bool undo();
    bool redo();

    bool canUndo() const { return m_at > 0; }
    bool canRedo() const { return m_at + 1 < m_positions.size(); }
    const Game& game() const { return m_positions[m_at]; }
    // The moves on the board, and who made the move of that number (from 0),
    // on the board or waiting to be redone.
    std::size_t movesMade() const { return m_at; }
    std::size_t movesKept() const { return m_positions.size() - 1; }
    Player moverOf(std::size_t move) const { return m_positions.at(move).turn(); }

private:
    std::vector<Game> m_positions{Game{}};
    std::size_t m_at = 0;
};

} // namespace vantrel::game
