/*
 * Keeps the rules of the game: play checks a move, sets the mark, passes the turn and has judge
 * work out the result afresh from the whole board.
 */
#include "game/game.h"

#include <algorithm>

namespace vantrel::game {

bool Result::onWinningLine(Cell cell) const
{
    for (std::size_t line = 0; line < WinLines.size(); ++line) {
        // The cells to paint are a list apart from those judge compares.
        const auto& cells = WinLines[line].painted;
        if (holds(line) && std::find(cells.begin(), cells.end(), cell) != cells.end())
            return true;
    }
    return false;
}

Result judge(const Board& board)
{
    Result result;
    for (const Player player : {Player::One, Player::Two}) {
        std::uint8_t lines = 0;
        for (std::size_t line = 0; line < WinLines.size(); ++line) {
            const auto& cells = WinLines[line].compared;
            if (std::all_of(cells.begin(), cells.end(), [&](Cell cell) { return board[cell] == markOf(player); }))
                lines = static_cast<std::uint8_t>(lines | (1U << line));
        }
        if (lines != 0)
            result = {Status::Won, player, lines};
    }
    // A full board is a draw only if nobody has won, since the last move may win.
    if (result.status == Status::InPlay &&
        std::none_of(board.begin(), board.end(), [](Mark mark) { return mark == Mark::Empty; }))
        result.status = Status::Drawn;
    return result;
}

Outcome Game::play(Cell cell)
{
    // The range is checked first, because the cell is used as an index below. A refused move
    // changes nothing.
    if (cell >= CellCount)
        return Outcome::NoSuchCell;
    if (over())
        return Outcome::GameOver;
    if (m_board[cell] != Mark::Empty)
        return Outcome::Taken;
    m_board[cell] = markOf(m_turn);
    m_turn = opponentOf(m_turn);
    m_result = judge(m_board);
    return Outcome::Placed;
}

void Game::newGame(Player first)
{
    m_board.fill(Mark::Empty);
    m_turn = first;
    m_result = {};
}

} // namespace vantrel::game
