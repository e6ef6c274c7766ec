// A sitting at the game: the score across games, a first move that
// alternates, and undo and redo against the computer.

#include "game/session.h"
#include "tests/game/positions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace vantrel::game {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in Tally's own namespace;
// a failed score comparison then prints the counts by name.
void PrintTo(const Tally& tally, std::ostream* out)
{
    *out << "Player-1 " << tally.playerOneWins << ", Player-2 " << tally.playerTwoWins << ", draws " << tally.draws;
}
} // namespace vantrel::game

namespace vantrel::testing {
namespace {

using game::Cell;
using game::CellCount;
using game::Game;
using game::Level;
using game::Player;
using game::Session;
using game::Tally;

// Cell digits are moves; N a new game, U an undo, R a redo.
void act(Session& session, std::string_view events)
{
    // Results are dropped, so a refused event shows only in the state it leaves. Anything but N, U
    // and R is taken as a digit: '4' - '0' gives cell 4.
    for (const char event : events) {
        if (event == 'N')
            session.newGame();
        else if (event == 'U')
            session.undo();
        else if (event == 'R')
            session.redo();
        else
            session.play(static_cast<Cell>(event - '0'));
    }
}

struct ScoreCase {
    std::string events;
    Tally expected;
};

TEST(SessionScore, CountsEachFinishedGameOnceAndNoWinTakenBack)
{
    const std::string xWins = "03142";
    // X still moves first, with 3, 4 and 8; O completes 0, 1 and 2 on the sixth move.
    const std::string oWins = "304182";
    // X ends with 0, 2, 3, 7 and 8 and O with 1, 4, 5 and 6: a full board without a line.
    const std::string draw = "012435768";
    const std::string session = xWins + "N" + oWins + "N" + draw + "N0";
    // A win counts only while it stands. After the five moves of xWins, six undos empty the board
    // with one to spare, and a single R brings back just the opening move; five undos and five
    // redos bring back the win, counted once. UNR shows that redo does not reach behind a new
    // game, and session + "U" that undoing the fourth game's 0 leaves the three finished games
    // counted.
    const ScoreCase cases[] = {
        {"", {0, 0, 0}},
        {"0314", {0, 0, 0}},
        {xWins, {1, 0, 0}},
        {xWins + "5678", {1, 0, 0}},
        {xWins + "N", {1, 0, 0}},
        {xWins + "NNN", {1, 0, 0}},
        {oWins, {0, 1, 0}},
        {draw, {0, 0, 1}},
        {xWins + "U", {0, 0, 0}},
        {xWins + "UR", {1, 0, 0}},
        {xWins + "URUR", {1, 0, 0}},
        {xWins + "UUUUUUR", {0, 0, 0}},
        {xWins + "UUUUURRRRR", {1, 0, 0}},
        {xWins + "UN", {0, 0, 0}},
        {xWins + "UNR", {0, 0, 0}},
        {xWins + "U8", {0, 0, 0}},
        {draw + "U", {0, 0, 0}},
        {draw + "UUR", {0, 0, 0}},
        {draw + "UR", {0, 0, 1}},
        {session, {1, 1, 1}},
        {session + "U", {1, 1, 1}},
        {session + "N" + xWins + "N" + xWins, {3, 1, 1}},
    };
    for (const ScoreCase& score : cases) {
        Session sitting;
        act(sitting, score.events);
        EXPECT_EQ(sitting.score(), score.expected) << score.events;
    }
}

TEST(SessionFirstMove, IsPlayerOnesUnlessAskedToAlternate)
{
    for (const bool alternate : {false, true}) {
        Session sitting;
        sitting.setAlternate(alternate);
        std::string firsts;
        for (int games = 0; games < 5; ++games) {
            firsts += sitting.game().turn() == Player::One ? '1' : '2';
            // Even rounds end in a win and odd ones are abandoned after one move, so the
            // alternation has to follow each new game, finished or not.
            act(sitting, games % 2 == 0 ? "03142N" : "4N");
        }
        EXPECT_EQ(firsts, alternate ? "12121" : "11111");
    }
}

TEST(SessionFirstMove, AlternatesWithTheMarkMovingFirst)
{
    // Player-2 starts the second game with O, and a win there is Player-2's.
    Session sitting;
    sitting.setAlternate(true);
    // The 4 leaves the first game unfinished and unscored; in the second, 0, 1 and 2 fall to
    // Player-2.
    act(sitting, "4N03142");
    EXPECT_EQ(sitting.game().board()[0], game::Mark::O);
    EXPECT_EQ(sitting.score(), (Tally{0, 1, 0}));
}

// Every game a person can play against the computer: each of the person's
// moves taken back by one undo with the computer's reply, and both replayed
// by one redo.
struct WalkAgainstTheComputer {
    Session session;
    // The computer's seat; the person has the other one.
    Player seat = Player::One;
    // The person's cells on the current path, for failure messages. Each is one digit, so pop_back
    // removes exactly one move.
    std::string moves;
    long personMoves = 0;

    // Recurses over the person's free cells, with one computer reply to each. A call has to end at
    // the position it held after any opening by the computer, since the caller's next undo counts
    // on that. Each level fills at least one cell, which bounds the depth.
    void from()
    {
        // Only the outermost call can find the computer to move, since the loop below plays the
        // reply before it recurses.
        if (session.computerToMove()) {
            ASSERT_TRUE(session.playComputerMove()) << moves;
            ASSERT_FALSE(session.computerToMove());
            ASSERT_FALSE(session.playComputerMove()) << "one move at a time";
        }
        const Game before = session.game();
        if (before.over())
            return;
        ASSERT_NE(before.turn(), seat) << moves;
        for (Cell cell = 0; cell < CellCount; ++cell) {
            if (before.board()[cell] != game::Mark::Empty)
                continue;
            ++personMoves;
            ASSERT_EQ(session.play(cell), game::Outcome::Placed) << moves << cell;
            moves += std::to_string(cell);
            const std::string after = moves;
            // No reply is due when the person's move ended the game; the undo below then takes
            // back that move alone.
            if (session.computerToMove()) {
                ASSERT_TRUE(session.playComputerMove());
            }
            const Game replied = session.game();

            ASSERT_TRUE(session.undo()) << after;
            ASSERT_TRUE(session.game() == before) << "one undo after " << after;
            ASSERT_FALSE(session.computerToMove()) << after;
            ASSERT_TRUE(session.redo()) << after;
            ASSERT_TRUE(session.game() == replied) << "one redo after " << after;
            ASSERT_FALSE(session.redo()) << after;

            // The redo has put the session back at the replied position, where the recursion
            // starts and ends, so a single undo afterwards gets back to before.
            from();
            ASSERT_TRUE(session.undo()) << after;
            ASSERT_TRUE(session.game() == before) << "one undo after " << after;
            moves.pop_back();
        }
    }
};

TEST(SessionAgainstTheComputer, OneUndoTakesBackTheReplyWithThePersonsMoveEverywhere)
{
    for (const Level level : {Level::Easy, Level::Fair, Level::Perfect}) {
        for (const Player seat : {Player::One, Player::Two}) {
            for (const bool computerFirst : {false, true}) {
                WalkAgainstTheComputer walk;
                walk.seat = seat;
                walk.session.setComputer(seat, level, game::seededRandom(3));
                // Whoever plays X moves first; alternating lets O start the second game.
                if (computerFirst != (seat == Player::One)) {
                    // Player-1 starts the first game, so a second is needed when the computer sits
                    // at Two and must start, or at One and must not.
                    walk.session.setAlternate(true);
                    walk.session.newGame();
                }
                ASSERT_EQ(walk.session.computerToMove(), computerFirst);
                walk.from();
                if (computerFirst) {
                    EXPECT_FALSE(walk.session.canUndo()) << "the computer's opening is not taken back alone";
                    EXPECT_FALSE(walk.session.undo());
                }
                EXPECT_EQ(walk.session.game().board() == game::Board{}, !computerFirst);
                EXPECT_GT(walk.personMoves, 50);
            }
        }
    }
}

TEST(SessionAgainstTheComputer, UndoBeforeTheComputerHasRepliedTakesBackThePersonsMoveAlone)
{
    Session sitting;
    sitting.setComputer(Player::Two, Level::Perfect, game::seededRandom(1));
    act(sitting, "4");
    ASSERT_TRUE(sitting.playComputerMove());
    act(sitting, "8");
    // This also shows that 8 was still free after the reply; a refused move would leave the turn
    // with the person.
    ASSERT_TRUE(sitting.computerToMove());
    ASSERT_TRUE(sitting.undo());
    EXPECT_FALSE(sitting.computerToMove());
    EXPECT_EQ(sitting.game().board()[8], game::Mark::Empty);
    EXPECT_NE(sitting.game().board()[4], game::Mark::Empty);
    ASSERT_TRUE(sitting.redo());
    EXPECT_TRUE(sitting.computerToMove()) << "the person's move replayed, the computer's reply still to come";
}

TEST(SessionAgainstTheComputer, NeverMovesForThePerson)
{
    Session twoPeople;
    EXPECT_FALSE(twoPeople.computerToMove());
    EXPECT_FALSE(twoPeople.playComputerMove());
    EXPECT_EQ(twoPeople.game().board(), game::Board{});

    Session sitting;
    sitting.setComputer(Player::Two, Level::Easy, game::seededRandom(1));
    EXPECT_FALSE(sitting.playComputerMove());
    EXPECT_EQ(sitting.game().board(), game::Board{});
    // play places a mark for whoever is to move, the computer's seat included, so these five
    // digits finish the game.
    act(sitting, "03142");
    EXPECT_FALSE(sitting.computerToMove()) << "nothing to play once the game is over";
}

TEST(SessionAgainstTheComputer, ScoresItsWinsForItsSeat)
{
    Session sitting;
    sitting.setComputer(Player::Two, Level::Perfect, game::seededRandom(1));
    act(sitting, "1");
    ASSERT_TRUE(sitting.playComputerMove());
    act(sitting, "2");
    ASSERT_TRUE(sitting.playComputerMove());
    act(sitting, "5");
    ASSERT_TRUE(sitting.playComputerMove());
    ASSERT_TRUE(sitting.game().over());
    EXPECT_EQ(sitting.score(), (Tally{0, 1, 0})) << "after 1, 2 and 5 the computer completes a line";
    // One undo removes the winning reply together with the 5, and the win leaves the score.
    EXPECT_TRUE(sitting.undo());
    EXPECT_EQ(sitting.score(), (Tally{0, 0, 0}));
}

} // namespace
} // namespace vantrel::testing
