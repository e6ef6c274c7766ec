#pragma once

// A sitting at the game: one game after another with its history, the score,
// and, when asked for, the computer at one of the seats and a first move that
// alternates between the players from game to game.

#include "game/history.h"
#include "game/opponent.h"
#include "game/score.h"

#include <optional>

namespace vantrel::game {

class Session {
public:
    // The computer takes `seat`: Player-1 plays X, and whoever plays X moves first unless alternating.
    void setComputer(Player seat, Level level, RandomSource random);
    // Two people at the board again.
    void setPerson();
    // Each new game the other player moves first.
    void setAlternate(bool alternate) { m_alternate = alternate; }

    // A person's move, for the player whose turn it is.
    Outcome play(Cell cell);
    // Whether the computer is to move now, and its move, which does nothing
    // (and says so) when it is not.
    bool computerToMove() const;
    bool playComputerMove();
    // Takes back the last move, and against the computer its reply with the
    // person's move before it; redo replays as much. Each does nothing and
    // says so where there is nothing to take back or replay.
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const { return m_history.canRedo(); }
    void newGame();
    // A new game with a new score, as at the start of the sitting.
    void startAfresh();

    const Game& game() const { return m_history.game(); }
    Tally score() const { return m_score.tally(game().result()); }
    std::optional<Player> computerSeat() const { return m_computerSeat; }

private:
    bool isComputers(std::size_t move) const { return m_computerSeat == m_history.moverOf(move); }

    History m_history;
    Score m_score;
    std::optional<Player> m_computerSeat;
    std::optional<Opponent> m_computer;
    bool m_alternate = false;
    Player m_first = Player::One;
};

} // namespace vantrel::game
