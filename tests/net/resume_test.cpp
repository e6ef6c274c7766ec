// A connection that drops and comes back: both sides agree on the moves before
// play goes on, and no move is lost or doubled, whoever missed what.

#include "net/game_keys.h"
#include "tests/net/support/sitting.h"

#include <gtest/gtest.h>

namespace vantrel::testing {
namespace {

// Loses the next message one player sends, and only that one.
void loseNextFrom(Sitting& sitting, const Player& player)
{
    // This OpenSslCrypto answers inside the call, so subject is filled in before the hook below
    // copies it, even when the sitting itself runs on LateCrypto.
    OpenSslCrypto crypto;
    std::string subject;
    net::deriveGameKeys(
        crypto, sitting.host.session->code(), net::Settings{}.subjectPrefix,
        [&](const net::GameKeys& keys) { subject = &player == &sitting.host ? keys.hostSubject : keys.guestSubject; });
    auto lost = std::make_shared<bool>(false);
    // The hook outlives this function, so it holds its own copy of the subject and a shared flag
    // instead of references. Once the flag is set, every later message passes.
    sitting.server.pass = [subject, lost](const Published& message) {
        if (*lost || message.subject != subject)
            return true;
        *lost = true;
        return false;
    };
}

void expectAgreed(const Sitting& sitting, const std::string& board)
{
    EXPECT_EQ(captions(sitting.host.view.board()), board);
    EXPECT_EQ(captions(sitting.guest.view.board()), board);
    // The view is built from events and the player's own accepted moves, apart from the session's
    // game, so a move the session knows but never announced shows up here.
    EXPECT_EQ(sitting.host.view, sitting.host.session->game());
    EXPECT_EQ(sitting.guest.view, sitting.guest.session->game());
    EXPECT_EQ(sitting.host.session->moves(), sitting.guest.session->moves());
    EXPECT_EQ(sitting.host.session->phase(), net::Phase::Playing);
    EXPECT_EQ(sitting.guest.session->phase(), net::Phase::Playing);
    // front() is evaluated only when the check fails, and then the log has a line to show.
    EXPECT_TRUE(sitting.host.log.empty()) << sitting.host.log.front();
    EXPECT_TRUE(sitting.guest.log.empty()) << sitting.guest.log.front();
}

class WithEitherCrypto : public ::testing::TestWithParam<bool> {
protected:
    // The sitting keeps a raw pointer to m_late, so it has to be destroyed before the fixture; a
    // local of the test body is.
    std::unique_ptr<Sitting> sitting() { return joinedSitting({}, GetParam() ? &m_late : nullptr); }

private:
    LateCrypto m_late{5};
};

TEST_P(WithEitherCrypto, TheSideThatMissedAMoveGetsItWhenItsConnectionIsBack)
{
    // The this-> is needed: the new local already hides the method of the same name in its own
    // initializer.
    auto sitting = this->sitting();
    sitting->play(sitting->host, 0);
    sitting->play(sitting->guest, 4);
    loseNextFrom(*sitting, sitting->host);
    // The host accepts its own move without waiting for the guest, so this holds although the
    // message is lost: the host now has X...O...X, the guest still X...O....
    ASSERT_TRUE(sitting->play(sitting->host, 8));
    EXPECT_EQ(captions(sitting->guest.view.board()), "X...O....") << "the move is lost on its way";
    sitting->drop(sitting->guest);
    EXPECT_EQ(sitting->guest.notices.back(), net::Notice::ConnectionLost);
    EXPECT_FALSE(sitting->play(sitting->guest, 2)) << "no move until both agree";

    sitting->connect(sitting->guest);
    EXPECT_EQ(sitting->guest.notices.back(), net::Notice::Resumed);
    expectAgreed(*sitting, "X...O...X");
    EXPECT_TRUE(sitting->play(sitting->guest, 2));
    expectAgreed(*sitting, "X.O.O...X");
}

TEST_P(WithEitherCrypto, TheSideThatWasAwayBringsTheMoveTheOtherMissed)
{
    auto sitting = this->sitting();
    sitting->play(sitting->host, 0);
    loseNextFrom(*sitting, sitting->guest);
    // Here the gap is on the side that stays connected: the guest holds two moves, the host only
    // the first.
    ASSERT_TRUE(sitting->play(sitting->guest, 4));
    sitting->drop(sitting->guest);
    EXPECT_EQ(captions(sitting->host.view.board()), "X........");
    sitting->connect(sitting->guest);
    expectAgreed(*sitting, "X...O....");
    EXPECT_TRUE(sitting->play(sitting->host, 8));
    expectAgreed(*sitting, "X...O...X");
}

TEST_P(WithEitherCrypto, BothComeBackAfterTheServerRestarts)
{
    auto sitting = this->sitting();
    sitting->play(sitting->host, 0);
    sitting->play(sitting->guest, 4);
    sitting->drop(sitting->host);
    sitting->drop(sitting->guest);
    EXPECT_FALSE(sitting->play(sitting->host, 8));
    sitting->advance(5000);
    // The guest comes back while the host is still away, so the two can agree only after the
    // second connect().
    sitting->connect(sitting->guest);
    sitting->connect(sitting->host);
    EXPECT_EQ(sitting->host.notices.back(), net::Notice::Resumed);
    EXPECT_EQ(sitting->guest.notices.back(), net::Notice::Resumed);
    expectAgreed(*sitting, "X...O....");
    EXPECT_TRUE(sitting->play(sitting->host, 8));
    expectAgreed(*sitting, "X...O...X");
}

TEST_P(WithEitherCrypto, ANewGameMissedIsStartedWhenBack)
{
    auto sitting = this->sitting();
    // X takes 0, 1 and 2 while O takes 3 and 4, so the top row ends the game on the fifth move.
    for (const game::Cell cell : {0, 3, 1, 4, 2})
        sitting->play(mover(*sitting), cell);
    loseNextFrom(*sitting, sitting->host);
    ASSERT_TRUE(sitting->newGame(sitting->host));
    EXPECT_TRUE(sitting->guest.view.over());
    sitting->drop(sitting->guest);
    sitting->connect(sitting->guest);
    expectAgreed(*sitting, ".........");
    EXPECT_EQ(sitting->guest.session->gameNumber(), 2U);
    EXPECT_TRUE(sitting->play(sitting->host, 4));
    expectAgreed(*sitting, "....X....");
}

INSTANTIATE_TEST_SUITE_P(Resume, WithEitherCrypto, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Late" : "AtOnce"; });

TEST(Resume, AMoveLostWithoutADropIsFoundByTheKeepAlive)
{
    auto sitting = joinedSitting();
    sitting->play(sitting->host, 0);
    loseNextFrom(*sitting, sitting->guest);
    ASSERT_TRUE(sitting->play(sitting->guest, 4));
    EXPECT_FALSE(sitting->host.session->myTurn());
    // That is 24 ticks of 250 ms, each followed by run(). Nobody reconnects in this test, so the
    // repair has to come out of the ticks.
    sitting->advance(6000);
    expectAgreed(*sitting, "X...O....");
    EXPECT_TRUE(sitting->play(sitting->host, 8));
}

TEST(Resume, AMessageCutByTheDropLeavesNothingBehind)
{
    auto sitting = joinedSitting();
    sitting->play(sitting->host, 0);
    // The header promises 60 payload bytes and only 10 follow, which leaves the session in the
    // middle of a message. If that state outlived the drop, the next connection's first bytes
    // would be taken for the missing 50.
    sitting->server.inject(sitting->guest.connection, "MSG vantrel.g.X.h 1 60\r\n0123456789");
    // Hands the fragment to the session first; drop() alone would wipe it from the server's buffer
    // unread.
    sitting->run();
    sitting->drop(sitting->guest);
    sitting->connect(sitting->guest);
    expectAgreed(*sitting, "X........");
    EXPECT_TRUE(sitting->play(sitting->guest, 4));
    expectAgreed(*sitting, "X...O....");
}

TEST(Resume, AMoveReplayedAfterTheResyncIsNotPlayedTwice)
{
    auto sitting = joinedSitting();
    sitting->play(sitting->host, 0);
    loseNextFrom(*sitting, sitting->host);
    sitting->play(sitting->guest, 4);
    sitting->play(sitting->host, 8);
    // A copy, taken before the reconnect publishes more. The list also keeps messages the hook
    // refused.
    const Published lost = sitting->server.published.back();
    sitting->drop(sitting->guest);
    sitting->connect(sitting->guest);
    expectAgreed(*sitting, "X...O...X");
    // deliver() goes straight to the subscribers, past the pass hook and the published list.
    sitting->server.deliver(lost.subject, lost.payload);
    sitting->run();
    ASSERT_EQ(sitting->guest.log.size(), 1U);
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // move's number open.
    EXPECT_EQ(sitting->guest.log[0].rfind("Online game: refused a move numbered", 0), 0U) << sitting->guest.log[0];
    EXPECT_EQ(captions(sitting->guest.view.board()), "X...O...X");
    EXPECT_EQ(sitting->guest.session->moves().count, 3U);
}

} // namespace
} // namespace vantrel::testing
