/*
 * Steers one history of moves: people and the computer add to it, undo and redo walk it in whole
 * exchanges, and the score takes in a game's result before the history starts over. Seat and
 * opponent are set and cleared together, so playComputerMove can use the opponent once
 * computerToMove has seen a seat.
 */
#include "game/session.h"

#include <utility>

namespace vantrel::game {

void Session::setComputer(Player seat, Level level, RandomSource random)
{
    m_computerSeat = seat;
    m_computer.emplace(level, std::move(random));
}

void Session::setPerson()
{
    m_computerSeat.reset();
    m_computer.reset();
}

Outcome Session::play(Cell cell)
{
    return m_history.play(cell);
}

bool Session::computerToMove() const
{
    return m_computerSeat && !game().over() && game().turn() == *m_computerSeat;
}

bool Session::playComputerMove()
{
    return computerToMove() && m_history.play(m_computer->move(game())) == Outcome::Placed;
}

bool Session::canUndo() const
{
    // The computer's opening move is not taken back alone: nothing of the person's precedes it.
    for (std::size_t move = m_history.movesMade(); move-- > 0;)
        if (!isComputers(move))
            return true;
    return false;
}

bool Session::undo()
{
    if (!canUndo())
        return false;
    // canUndo found a person's move further back, so the loop stops there and the subtraction
    // never wraps below 0.
    while (isComputers(m_history.movesMade() - 1))
        m_history.undo();
    m_history.undo();
    return true;
}

bool Session::redo()
{
    if (!m_history.redo())
        return false;
    while (m_history.canRedo() && isComputers(m_history.movesMade()))
        m_history.redo();
    return true;
}

void Session::newGame()
{
    m_score.settle(game().result());
    m_first = m_alternate ? opponentOf(m_first) : Player::One;
    m_history.newGame(m_first);
}

void Session::startAfresh()
{
    m_score = Score{};
    m_first = Player::One;
    m_history.newGame(m_first);
}

} // namespace vantrel::game
