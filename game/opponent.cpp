#include "game/opponent.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace vantrel::game {

namespace {

using Cells = std::vector<Cell>;

Cells emptyCells(const Board& board)
{
    Cells cells;
    for (Cell cell = 0; cell < CellCount; ++cell)
        if (board[cell] == Mark::Empty)
            cells.push_back(cell);
    return cells;
}

// The empty cells where `player`'s mark would complete a line.
Cells winsInOne(const Board& board, Player player)
{
    Cells cells;
    for (const Cell cell : emptyCells(board)) {
        Board after = board;
        after[cell] = markOf(player);
        if (const Result result = judge(after); result.status == Status::Won && result.winner == player)
            cells.push_back(cell);
    }
    return cells;
}

// Every board, each cell a digit of three values, with either player to move.
constexpr std::size_t BoardCount = 19683; // 3^9

std::size_t positionIndex(const Board& board, Player toMove)
{
    std::size_t index = 0;
    for (Cell cell = CellCount; cell-- > 0;)
        index = index * 3 + static_cast<std::size_t>(board[cell]);
    return index * 2 + static_cast<std::size_t>(toMove);
}

// The value of every position under best play by both, solved at once: a few
// hundred thousand steps, done on the computer's first move of the session.
// It is made at run time, on the heap: as a static array its initial bytes
// would be 39 KB of the program's file.
class SolvedTable {
public:
    SolvedTable() : m_values(BoardCount * 2, Unknown)
    {
        for (std::size_t code = 0; code < BoardCount; ++code) {
            Board board{};
            std::size_t digits = code;
            for (Cell cell = 0; cell < CellCount; ++cell, digits /= 3)
                board[cell] = static_cast<Mark>(digits % 3);
            for (const Player toMove : {Player::One, Player::Two})
                value(board, toMove);
        }
    }

    // For the player to move: positive when it can force a win, the larger the
    // sooner; negative when the other can; zero for a draw.
    int value(Board& board, Player toMove)
    {
        std::int8_t& known = m_values[positionIndex(board, toMove)];
        if (known != Unknown)
            return known;
        const Result result = judge(board);
        const auto empty = static_cast<int>(std::count(board.begin(), board.end(), Mark::Empty));
        int best = 0;
        if (result.status == Status::Won) {
            best = (result.winner == toMove ? 1 : -1) * (1 + empty);
        } else if (result.status == Status::InPlay) {
            best = -static_cast<int>(CellCount) - 1;
            for (Cell cell = 0; cell < CellCount; ++cell) {
                if (board[cell] != Mark::Empty)
                    continue;
                board[cell] = markOf(toMove);
                best = std::max(best, -value(board, opponentOf(toMove)));
                board[cell] = Mark::Empty;
            }
        }
        known = static_cast<std::int8_t>(best);
        return best;
    }

    // The first cell, row by row, of the best value.
    Cell bestMove(Board board, Player toMove)
    {
        Cell best = CellCount;
        int bestValue = 0;
        for (Cell cell = 0; cell < CellCount; ++cell) {
            if (board[cell] != Mark::Empty)
                continue;
            board[cell] = markOf(toMove);
            const int cellValue = -value(board, opponentOf(toMove));
            board[cell] = Mark::Empty;
            if (best == CellCount || cellValue > bestValue) {
                best = cell;
                bestValue = cellValue;
            }
        }
        return best;
    }

private:
    static constexpr std::int8_t Unknown = 127;
    std::vector<std::int8_t> m_values;
};

SolvedTable& solvedTable()
{
    static SolvedTable table;
    return table;
}

} // namespace

RandomSource seededRandom(std::uint32_t seed)
{
    return [generator = std::mt19937(seed)](std::size_t count) mutable {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
    };
}

Opponent::Opponent(Level level, RandomSource random) : m_level(level), m_random(std::move(random)) {}

Cell Opponent::move(const Game& game)
{
    if (game.over())
        return CellCount;
    const Board& board = game.board();
    const Player me = game.turn();
    const auto atRandom = [this](const Cells& cells) { return cells[m_random(cells.size()) % cells.size()]; };
    switch (m_level) {
    case Level::Easy: break;
    case Level::Fair:
        if (const Cells wins = winsInOne(board, me); !wins.empty())
            return atRandom(wins);
        if (const Cells blocks = winsInOne(board, opponentOf(me)); !blocks.empty())
            return atRandom(blocks);
        break;
    case Level::Perfect: return solvedTable().bestMove(board, me);
    }
    return atRandom(emptyCells(board));
}

} // namespace vantrel::game
