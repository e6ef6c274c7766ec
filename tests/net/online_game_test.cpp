// Whole sittings between two players through the memory server: the friend
// joins with the code, every game of the shared table plays the same on both
// screens, New Game starts one for both, and leaving tells the other at once.

#include "tests/net/support/sitting.h"
#include "tests/support/games.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vantrel::testing {
namespace {

TEST(OnlineGame, TheFriendJoinsWithTheCodeAndTheHostMovesFirst)
{
    Sitting sitting;
    sitting.connect(sitting.host);
    EXPECT_EQ(sitting.host.notices, std::vector<net::Notice>{net::Notice::WaitingForFriend});
    EXPECT_EQ(sitting.host.session->phase(), net::Phase::Waiting);
    sitting.connect(sitting.guest);
    EXPECT_EQ(sitting.host.notices, (std::vector<net::Notice>{net::Notice::WaitingForFriend, net::Notice::Joined}));
    EXPECT_EQ(sitting.guest.notices, (std::vector<net::Notice>{net::Notice::Joining, net::Notice::Joined}));
    EXPECT_TRUE(sitting.host.session->myTurn());
    EXPECT_FALSE(sitting.guest.session->myTurn());
    // The refused move leaves no trace: the same cell is free for the host on the next line, and
    // the guest's board then shows a single X.
    EXPECT_FALSE(sitting.play(sitting.guest, 4)) << "O waits for X";
    EXPECT_TRUE(sitting.play(sitting.host, 4));
    EXPECT_EQ(captions(sitting.guest.view.board()), "....X....");
    EXPECT_TRUE(sitting.guest.session->myTurn());
    EXPECT_TRUE(sitting.host.log.empty());
    EXPECT_TRUE(sitting.guest.log.empty());
    // Looks at the subject of every message published so far, the join and the move included.
    // Payloads are not searched here.
    for (const Published& message : sitting.server.published)
        EXPECT_EQ(message.subject.find(sitting.host.session->code().text()), std::string::npos)
            << "the code itself never reaches the server";
}

// A New Game online starts one only once the game has ended.
bool newGamesOnlyAfterTheEnd(const GameCase& game)
{
    // Plays the moves on a local model to know the state of the game at each New Game. One bad New
    // Game rules out the whole case.
    game::Game model;
    for (const int move : movesOf(game.moves)) {
        // An empty board passes: a New Game there leaves the same captions whether it is taken or
        // refused, so the case can still be compared.
        if (move == NewGame && !model.over() && model.board() != game::Board{})
            return false;
        // NewGame is a marker among the moves, not a cell, so it has to be caught before the cast.
        if (move == NewGame)
            model.newGame();
        else
            model.play(static_cast<game::Cell>(move));
    }
    return true;
}

class TableGames : public ::testing::TestWithParam<GameCase> {};

TEST_P(TableGames, PlayTheSameOnBothScreens)
{
    // Each game is played twice, first with cryptography that answers at once, then with answers
    // that come late. The result must be the same.
    for (const bool late : {false, true}) {
        // Declared before the sitting, which is given a pointer to it: locals are destroyed in
        // reverse order, so the sitting goes first.
        LateCrypto lateCrypto(11);
        auto sitting = joinedSitting({}, late ? &lateCrypto : nullptr);
        // The results of the calls are not checked, so a table game may hold moves that are
        // refused. Only the boards at the end count.
        for (const int move : movesOf(GetParam().moves)) {
            if (move == NewGame)
                sitting->newGame(sitting->guest);
            else
                sitting->play(mover(*sitting), static_cast<game::Cell>(move));
        }
        const std::string expected(GetParam().expected.captions);
        EXPECT_EQ(captions(sitting->host.view.board()), expected) << (late ? "late" : "at once");
        EXPECT_EQ(captions(sitting->guest.view.board()), expected) << (late ? "late" : "at once");
        // The view is a copy of the game kept beside the session, as a screen would keep it.
        // Comparing the two shows a change that reached the session but not the screen.
        EXPECT_EQ(sitting->host.view, sitting->host.session->game());
        EXPECT_EQ(sitting->guest.view, sitting->guest.session->game());
        EXPECT_EQ(sitting->host.session->moves(), sitting->guest.session->moves());
        // googletest evaluates the streamed text only when the check fails, so front() is not
        // called on an empty log.
        EXPECT_TRUE(sitting->host.log.empty()) << sitting->host.log.front();
        EXPECT_TRUE(sitting->guest.log.empty()) << sitting->guest.log.front();
    }
}

// Every game of the table but those with a new game in mid-play, which online
// is refused (NewGameOnlyOnceTheGameHasEnded).
std::vector<GameCase> onlineGames()
{
    // Filtering here instead of skipping inside the test keeps the refused cases out of the list
    // of tests altogether.
    std::vector<GameCase> games;
    std::copy_if(Games.begin(), Games.end(), std::back_inserter(games), newGamesOnlyAfterTheEnd);
    return games;
}

INSTANTIATE_TEST_SUITE_P(OnlineGame, TableGames, ::testing::ValuesIn(onlineGames()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OnlineGame, NewGameOnlyOnceTheGameHasEnded)
{
    auto sitting = joinedSitting();
    sitting->play(sitting->host, 0);
    EXPECT_FALSE(sitting->newGame(sitting->host));
    EXPECT_FALSE(sitting->newGame(sitting->guest));
    EXPECT_EQ(captions(sitting->guest.view.board()), "X........");
    // With the host's 0 already played, X takes 1 and 2 and wins the top row, while O holds 3 and
    // 4. mover picks the side, so the list only has to be in playing order.
    for (const game::Cell cell : {3, 1, 4, 2})
        sitting->play(mover(*sitting), cell);
    ASSERT_TRUE(sitting->guest.view.over());
    // The guest, who lost, asks this time: either side may start the next game. Games count from
    // 1, so the host then stands at number 2.
    EXPECT_TRUE(sitting->newGame(sitting->guest));
    EXPECT_EQ(captions(sitting->host.view.board()), ".........");
    EXPECT_EQ(sitting->host.session->gameNumber(), 2U);
    EXPECT_TRUE(sitting->host.session->myTurn()) << "without alternation X moves first every game";
}

TEST(OnlineGame, WithAlternationTheOtherPlayerMovesFirstEachNewGame)
{
    net::Settings settings;
    settings.alternate = true;
    auto sitting = joinedSitting(settings);
    for (int game = 1; game <= 3; ++game) {
        const bool hostFirst = game % 2 == 1;
        EXPECT_EQ(sitting->host.session->myTurn(), hostFirst) << "game " << game;
        EXPECT_EQ(sitting->guest.session->myTurn(), !hostFirst) << "game " << game;
        // Whoever moves first takes 0, 1 and 2 and wins, so the winner shows who began.
        for (const game::Cell cell : {0, 3, 1, 4, 2})
            ASSERT_TRUE(sitting->play(mover(*sitting), cell));
        ASSERT_TRUE(sitting->host.view.over());
        // The players keep their numbers and only the order changes: in game 2 the guest begins
        // and wins as Player::Two.
        EXPECT_EQ(sitting->guest.view.result().winner, hostFirst ? game::Player::One : game::Player::Two);
        // The asking side changes as well: the host after games 1 and 3, the guest after game 2.
        // Who asks must not decide who begins.
        ASSERT_TRUE(sitting->newGame(game % 2 == 1 ? sitting->host : sitting->guest));
    }
    EXPECT_TRUE(sitting->host.log.empty());
}

TEST(OnlineGame, BothAskingForANewGameAtOnceStartOneGame)
{
    auto sitting = joinedSitting();
    for (const game::Cell cell : {0, 3, 1, 4, 2})
        sitting->play(mover(*sitting), cell);
    // Both sessions are asked before run() is called, so that the two requests can cross on the
    // way. Each side must take the other's as the game it has already started, giving number 2 and
    // not 3.
    sitting->apply(sitting->host, sitting->host.session->newGame());
    sitting->apply(sitting->guest, sitting->guest.session->newGame());
    sitting->run();
    EXPECT_EQ(sitting->host.session->gameNumber(), 2U);
    EXPECT_EQ(sitting->guest.session->gameNumber(), 2U);
    // A move that arrives shows the two sides are still in step, which equal game numbers alone
    // would not.
    EXPECT_TRUE(sitting->play(sitting->host, 8));
    EXPECT_EQ(captions(sitting->guest.view.board()), "........X");
    EXPECT_TRUE(sitting->host.log.empty());
    EXPECT_TRUE(sitting->guest.log.empty());
}

TEST(OnlineGame, LeavingTellsTheOtherPlayerAtOnce)
{
    auto sitting = joinedSitting();
    sitting->play(sitting->host, 4);
    sitting->leave(sitting->guest);
    EXPECT_EQ(sitting->host.notices.back(), net::Notice::PeerLeft);
    EXPECT_EQ(sitting->host.session->phase(), net::Phase::Ended);
    EXPECT_FALSE(sitting->guest.connected) << "the connection closes once the leave is sent";
    // The board still has free cells, so it is the end of the sitting that refuses this move, not
    // the state of the game.
    EXPECT_FALSE(sitting->play(sitting->host, 0));
    EXPECT_TRUE(sitting->host.log.empty());
}

TEST(OnlineGame, AFriendWithAnotherCodeNeverReachesTheGame)
{
    net::Settings settings;
    // Few attempts, so that the guest gives up well within the time advanced below.
    settings.joinAttempts = 3;
    Sitting sitting(settings);
    sitting.connect(sitting.host);
    OpenSslEntropy entropy;
    // Replaces the guest's session before it connects with one that has a code of its own. The
    // subjects are derived from the code, so the two sides publish and listen on different ones
    // and the host hears nothing.
    sitting.guest.session = std::make_unique<net::Session>(net::Role::Guest, net::InviteCode::make(entropy), settings,
                                                           sitting.crypto, entropy);
    sitting.connect(sitting.guest);
    sitting.advance(10000);
    EXPECT_EQ(sitting.guest.notices.back(), net::Notice::NoHost);
    EXPECT_EQ(sitting.host.session->phase(), net::Phase::Waiting);
    EXPECT_EQ(sitting.host.notices, std::vector<net::Notice>{net::Notice::WaitingForFriend});
    EXPECT_TRUE(sitting.host.log.empty()) << "nothing reached the host at all";
}

TEST(OnlineGame, AThirdPlayerWithTheCodeIsRefused)
{
    auto sitting = joinedSitting();
    OpenSslEntropy entropy;
    // Sitting keeps only a host and a guest, so the test opens the third player's connection and
    // hands it the server's first bytes itself. Its code is the right one: it is refused because
    // the place is taken.
    Player third;
    third.session = std::make_unique<net::Session>(net::Role::Guest, sitting->host.session->code(), net::Settings{},
                                                   sitting->crypto, entropy);
    third.connection = sitting->server.open();
    third.connected = true;
    sitting->apply(third, third.session->connected());
    sitting->apply(third, third.session->received(sitting->server.toClient(third.connection)));
    sitting->run();
    ASSERT_EQ(sitting->host.log.size(), 1U);
    EXPECT_EQ(sitting->host.log[0], "Online game: refused a join from someone else: this game has its two players.");
    EXPECT_TRUE(sitting->play(sitting->host, 4));
    EXPECT_EQ(captions(sitting->guest.view.board()), "....X....");
}

TEST(OnlineGame, SilenceIsShownAndSoIsTheOtherPlayersReturn)
{
    auto sitting = joinedSitting();
    // Drops every published message while both connections stay open, so the sides see silence and
    // not a lost connection.
    sitting->server.pass = [](const Published&) { return false; };
    sitting->advance(17000);
    EXPECT_TRUE(sitting->host.saw(net::Notice::PeerSilent));
    EXPECT_TRUE(sitting->guest.saw(net::Notice::PeerSilent));
    sitting->server.pass = nullptr;
    // Long enough for a keep-alive to get through, which is all it takes to bring the other player
    // back, without a move.
    sitting->advance(6000);
    EXPECT_EQ(sitting->host.notices.back(), net::Notice::PeerBack);
    EXPECT_EQ(sitting->guest.notices.back(), net::Notice::PeerBack);
}

} // namespace
} // namespace vantrel::testing

namespace vantrel::testing {
namespace {

TEST(OnlineGame, AClockThatStartsLateTellsNoSilence)
{
    Sitting sitting;
    // Set before either side connects. A session that counted silence from zero instead of from
    // its first reading of the clock would report it within the 3000 below.
    sitting.now = 5000000; // a run time's monotonic clock is anywhere at the start
    sitting.connect(sitting.host);
    sitting.connect(sitting.guest);
    sitting.advance(3000);
    EXPECT_FALSE(sitting.host.saw(net::Notice::PeerSilent));
    EXPECT_FALSE(sitting.guest.saw(net::Notice::PeerSilent));
    sitting.server.pass = [](const Published&) { return false; };
    sitting.advance(17000);
    EXPECT_TRUE(sitting.host.saw(net::Notice::PeerSilent)) << "and silence is still told";
}

} // namespace
} // namespace vantrel::testing

namespace vantrel::testing {
namespace {

// A new game and its first move travel together; however the platform's
// verifications complete, the friend takes them in the order they were sent.
TEST(OnlineGame, MessagesAreTakenInTheOrderSentWhateverOrderTheCryptographyCompletes)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        LateCrypto late(seed);
        auto sitting = joinedSitting({}, &late);
        for (const game::Cell cell : {0, 3, 1, 4, 2})
            sitting->play(mover(*sitting), cell);
        ASSERT_TRUE(sitting->guest.view.over());
        // Applied straight from the session, without the sitting's own newGame, so that the new
        // game and the move after it can be on the way together.
        sitting->apply(sitting->host, sitting->host.session->newGame());
        late.settle(); // signed, and so ready to play in the new game
        // The output that was waiting for its signature is ready only after settle(); take()
        // collects it, and it has to be sent before the move that belongs to the new game.
        sitting->apply(sitting->host, sitting->host.session->take());
        net::Output move = sitting->host.session->play(4);
        ASSERT_TRUE(move.accepted);
        // The move went to the session directly, so the host's view has to be brought up to date
        // by hand.
        sitting->host.view.play(4);
        sitting->apply(sitting->host, std::move(move));
        sitting->advance(1000); // keep-alives join them on the way
        EXPECT_EQ(captions(sitting->guest.view.board()), "....X....") << "seed " << seed;
        EXPECT_EQ(sitting->guest.session->gameNumber(), 2U) << "seed " << seed;
        EXPECT_TRUE(sitting->guest.log.empty()) << "seed " << seed << ": " << sitting->guest.log.front();
    }
}

} // namespace
} // namespace vantrel::testing
