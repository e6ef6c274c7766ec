#pragma once

// The games every suite plays, as short move lists, and what the players see
// after each. Header-only and toolkit-free: the model's tests, the windows' tests,
// the Qt tests and the Win32 test driver all play this one table.

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::testing {

// What the board shows: captions as "X", "O" or ".", colours as "g" (green),
// "t" (teal) or "." (button face), whether the board takes no more moves, the
// two labels, and whether the smileys show.
struct View {
    std::string_view captions;
    std::string_view colours;
    bool locked;
    std::string_view turn;
    std::string_view result;
    bool smileys;
};

struct GameCase {
    std::string_view name;
    std::string_view moves; // cell numbers; "N" asks for a new game
    View expected;
};

inline constexpr std::string_view EmptyBoard = ".........";

inline constexpr std::array<GameCase, 32> Games{{
    {"NothingPlayed", "", {EmptyBoard, EmptyBoard, false, "Player-1", "", false}},
    {"UnderWay", "4 0", {"O...X....", EmptyBoard, false, "Player-1", "", false}},
    // X on each line.
    {"XTopRow", "0 3 1 4 2", {"XXXOO....", "ggg......", true, "Player-2", "Player-1 Winner!", true}},
    {"XMiddleRow", "3 0 4 1 5", {"OO.XXX...", "...ggg...", true, "Player-2", "Player-1 Winner!", true}},
    {"XBottomRow", "6 0 7 1 8", {"OO....XXX", "......ggg", true, "Player-2", "Player-1 Winner!", true}},
    {"XLeftColumn", "0 1 3 2 6", {"XOOX..X..", "g..g..g..", true, "Player-2", "Player-1 Winner!", true}},
    {"XMiddleColumn", "1 0 4 2 7", {"OXO.X..X.", ".g..g..g.", true, "Player-2", "Player-1 Winner!", true}},
    {"XRightColumn", "2 0 5 1 8", {"OOX..X..X", "..g..g..g", true, "Player-2", "Player-1 Winner!", true}},
    {"XDiagonal", "0 1 4 2 8", {"XOO.X...X", "g...g...g", true, "Player-2", "Player-1 Winner!", true}},
    {"XAntiDiagonal", "2 0 4 1 6", {"OOX.X.X..", "..g.g.g..", true, "Player-2", "Player-1 Winner!", true}},
    // O on each line.
    {"OTopRow", "3 0 4 1 8 2", {"OOOXX...X", "ggg......", true, "Player-1", "Player-2 Winner!", true}},
    {"OMiddleRow", "0 3 1 4 8 5", {"XX.OOO..X", "...ggg...", true, "Player-1", "Player-2 Winner!", true}},
    {"OBottomRow", "0 6 1 7 5 8", {"XX...XOOO", "......ggg", true, "Player-1", "Player-2 Winner!", true}},
    {"OLeftColumn", "1 0 2 3 4 6", {"OXXOX.O..", "g..g..g..", true, "Player-1", "Player-2 Winner!", true}},
    {"OMiddleColumn", "0 1 2 4 3 7", {"XOXXO..O.", ".g..g..g.", true, "Player-1", "Player-2 Winner!", true}},
    {"ORightColumn", "0 2 1 5 3 8", {"XXOX.O..O", "..g..g..g", true, "Player-1", "Player-2 Winner!", true}},
    {"ODiagonal", "1 0 2 4 3 8", {"OXXXO...O", "g...g...g", true, "Player-1", "Player-2 Winner!", true}},
    {"OAntiDiagonal", "0 2 1 4 3 6", {"XXOXO.O..", "..g.g.g..", true, "Player-1", "Player-2 Winner!", true}},
    // The ninth X on cell 0 completes the top row and the left column at once.
    {"DoubleLine", "1 4 2 5 3 7 6 8 0", {"XXXXOOXOO", "gggg..g..", true, "Player-2", "Player-1 Winner!", true}},
    // A ninth mark that wins is a win, not a draw: no teal.
    {"WinningNinthMark", "0 1 2 3 5 4 7 6 8", {"XOXOOXOXX", "..g..g..g", true, "Player-2", "Player-1 Winner!", true}},
    {"Draw", "0 1 2 4 3 5 7 6 8", {"XOXXOOOXX", "ttttttttt", true, "Player-2", "No Winners!", false}},
    {"EightCellsNoLine", "0 1 2 4 3 5 7 6", {"XOXXOOOX.", EmptyBoard, false, "Player-1", "", false}},
    // A taken cell places nothing and keeps the turn.
    {"TakenCells", "0 0 4 4 0", {"X...O....", EmptyBoard, false, "Player-1", "", false}},
    {"TakenCellWithOToMove", "0 0", {"X........", EmptyBoard, false, "Player-2", "", false}},
    // A locked board takes no more marks.
    {"ClicksAfterWin", "0 3 1 4 2 5 6", {"XXXOO....", "ggg......", true, "Player-2", "Player-1 Winner!", true}},
    // A new game from every state.
    {"NewGameOnEmptyBoard", "N", {EmptyBoard, EmptyBoard, false, "Player-1", "", false}},
    {"NewGameWithOToMove", "0 4 8 N", {EmptyBoard, EmptyBoard, false, "Player-1", "", false}},
    {"NewGameWithOToMoveThenX", "0 4 8 N 6", {"......X..", EmptyBoard, false, "Player-2", "", false}},
    {"NewGameAfterWin", "0 3 1 4 2 N", {EmptyBoard, EmptyBoard, false, "Player-1", "", false}},
    {"NewGameAfterWinThenX", "0 3 1 4 2 N 4", {"....X....", EmptyBoard, false, "Player-2", "", false}},
    {"NewGameAfterDraw", "0 1 2 4 3 5 7 6 8 N", {EmptyBoard, EmptyBoard, false, "Player-1", "", false}},
    {"NewGameAfterDrawThenGame",
     "0 1 2 4 3 5 7 6 8 N 4 0 8 2 1 6 7",
     {"OXO.X.OXX", ".g..g..g.", true, "Player-2", "Player-1 Winner!", true}},
}};

inline const GameCase& game(std::string_view name)
{
    for (const GameCase& game : Games)
        if (game.name == name)
            return game;
    throw std::out_of_range("no game called " + std::string(name));
}

// A move list as cell numbers, -1 for a new game.
inline constexpr int NewGame = -1;

inline std::vector<int> movesOf(std::string_view moves)
{
    std::vector<int> result;
    for (std::size_t at = 0; at < moves.size(); ++at) {
        const char c = moves[at];
        if (c == 'N')
            result.push_back(NewGame);
        else if (c >= '0' && c <= '8')
            result.push_back(c - '0');
        else if (c != ' ')
            throw std::invalid_argument("a move list holds cells 0 to 8 and N");
    }
    return result;
}

} // namespace vantrel::testing
