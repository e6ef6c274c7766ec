// The main window on the recording run time, judged by what a player sees:
// what each control shows after each event, and what an event changes in what
// order (the marks, then the turn, then the result, which is the order a
// screen reader speaks them in; then the colours, the lock and the smileys).

#include "tests/support/fake_runtime.h"
#include "tests/support/games.h"
#include "tests/support/model.h"
#include "tests/support/seed.h"
#include "tests/windows/test_game.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>

namespace vantrel::testing {

// GoogleTest finds PrintTo through the namespace of its argument, so this one stands beside
// GameCase, outside the unnamed namespace. Failures then name the game and its moves.
void PrintTo(const GameCase& game, std::ostream* out)
{
    *out << game.name << " (" << game.moves << ")";
}

namespace {

// The texts an event changed, in order: what a screen reader is told.
Log textsOf(const Log& changes)
{
    Log texts;
    // A log entry reads name.Property=value, so "Label1.Caption=Player-2" is kept and
    // "Image1.Visible=True" is dropped.
    for (const std::string& change : changes)
        if (change.find(".Caption=") != std::string::npos)
            texts.push_back(change);
    return texts;
}

std::string winColour()
{
    return hex(WinColour);
}

TEST(MainWindow, StartsFromItsDesign)
{
    // Declared before the main window that is built on it, so it is destroyed after it.
    FakeRuntime runtime;
    MainWindow mainWindow(runtime);
    ASSERT_EQ(runtime.windows.size(), 1U);
    FakeWindow& window = *runtime.windows.front();
    // Addresses are compared, not contents: the window must use the design object itself and the
    // main window must hand out the very window the run time made.
    EXPECT_EQ(&window.design(), &main_window::Design);
    EXPECT_EQ(&mainWindow.window(), &window);
    EXPECT_EQ(runtime.log, (Log{"create Form1"}));

    // The load shows whose turn it is and nothing else: the rest shows as designed.
    window.setVisible(true);
    // Creation alone logs no text. The first showing runs the load, so the turn is written before
    // the window becomes visible.
    EXPECT_EQ(runtime.log, (Log{"create Form1", "Label1.Caption=Player-1", "Form1.Visible=True"}));
    EXPECT_EQ(mainWindow.game(), game::Game{});
    EXPECT_EQ(mainWindow.aboutWindow(), nullptr);
}

// Runs once for each row of the shared Games table; a new row there is tested here with no further
// change.
class ScriptedGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(ScriptedGame, ShowsWhatThePlayersExpect)
{
    TestGame p;
    p.play(GetParam().moves);
    const Shown actual = p.shown();
    const View& expected = GetParam().expected;
    EXPECT_EQ(actual.captions, expected.captions);
    EXPECT_EQ(actual.colours, expected.colours);
    EXPECT_EQ(actual.locked, expected.locked);
    EXPECT_EQ(actual.turn, expected.turn);
    EXPECT_EQ(actual.result, expected.result);
    EXPECT_EQ(actual.smileys, expected.smileys);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Games, ScriptedGame, ::testing::ValuesIn(Games),
                         [](const auto& info) { return std::string(info.param.name); });

// One event on a prepared board. An empty changes list is a claim too: the event must change
// nothing, as with a click on a taken cell.
struct EventCase {
    std::string_view name;
    std::string_view before; // moves of the games' table
    std::string_view event;  // one more move, or "N"
    Log changes;             // what the event changes, in order
};

void PrintTo(const EventCase& event, std::ostream* out)
{
    *out << event.name;
}

// Builds log entries in the order of the cells given: "Enabled", "False" and {0, 1} give
// "Command1(0).Enabled=False", then the same for 1. The logs are compared in order, so list the
// cells as the window visits them.
Log cellsSet(std::string_view what, std::string_view value, std::initializer_list<int> cells)
{
    Log result;
    for (const int cell : cells)
        result.push_back("Command1(" + std::to_string(cell) + ")." + std::string(what) + "=" + std::string(value));
    return result;
}

Log joined(std::initializer_list<Log> parts)
{
    Log result;
    for (const Log& part : parts)
        result.insert(result.end(), part.begin(), part.end());
    return result;
}

// Must stay above EventCases, whose rows read it while they are being initialised.
const std::initializer_list<int> AllCells{0, 1, 2, 3, 4, 5, 6, 7, 8};

// Players alternate from X, so in DoubleLine X holds 1, 2, 3 and 6, and the move to 0 completes
// both 0-1-2 and 0-3-6: five cells are painted, with 0 only once. The turn passes on even when a
// move ends the game, so a win by X still writes "Player-2". A new game writes only what differs:
// after the win on 0 3 1 4 2, cells 5 to 8 are already empty and get no caption entry, while all
// nine are unlocked.
const EventCase EventCases[] = {
    {"FirstMove", "", "4", {"Command1(4).Caption=X", "Label1.Caption=Player-2"}},
    {"SecondMove", "4", "0", {"Command1(0).Caption=O", "Label1.Caption=Player-1"}},
    {"TakenCell", "4", "4", {}},
    {"Win", "0 3 1 4", "2",
     joined({{"Command1(2).Caption=X", "Label1.Caption=Player-2", "Label2.Caption=Player-1 Winner!"},
             cellsSet("BackColor", winColour(), {0, 1, 2}),
             cellsSet("Enabled", "False", AllCells),
             {"Image1.Visible=True", "Image2.Visible=True"}})},
    // A mark that completes two lines paints each of their cells once.
    {"DoubleLine", "1 4 2 5 3 7 6 8", "0",
     joined({{"Command1(0).Caption=X", "Label1.Caption=Player-2", "Label2.Caption=Player-1 Winner!"},
             cellsSet("BackColor", winColour(), {0, 1, 2, 3, 6}),
             cellsSet("Enabled", "False", AllCells),
             {"Image1.Visible=True", "Image2.Visible=True"}})},
    {"WinForO", "3 0 4 1 8", "2",
     joined({{"Command1(2).Caption=O", "Label1.Caption=Player-1", "Label2.Caption=Player-2 Winner!"},
             cellsSet("BackColor", winColour(), {0, 1, 2}),
             cellsSet("Enabled", "False", AllCells),
             {"Image1.Visible=True", "Image2.Visible=True"}})},
    {"Draw", "0 1 2 4 3 5 7 6", "8",
     joined({{"Command1(8).Caption=X", "Label1.Caption=Player-2", "Label2.Caption=No Winners!"},
             cellsSet("BackColor", "&H00C0C000", AllCells),
             cellsSet("Enabled", "False", AllCells)})},
    // A new game says whose turn it is even when the label says so already.
    {"NewGameAtTheStart", "", "N", {"Label1.Caption=Player-1"}},
    {"NewGameWithOToMove",
     "0 4 8",
     "N",
     {"Command1(0).Caption=", "Command1(4).Caption=", "Command1(8).Caption=", "Label1.Caption=Player-1"}},
    {"NewGameAfterAWin", "0 3 1 4 2", "N",
     joined({cellsSet("Caption", "", {0, 1, 2, 3, 4}),
             {"Label1.Caption=Player-1", "Label2.Caption="},
             cellsSet("BackColor", "&H8000000F", {0, 1, 2}),
             cellsSet("Enabled", "True", AllCells),
             {"Image1.Visible=False", "Image2.Visible=False"}})},
    {"NewGameAfterOWon", "3 0 4 1 8 2", "N",
     joined({cellsSet("Caption", "", {0, 1, 2, 3, 4, 8}),
             {"Label1.Caption=Player-1", "Label2.Caption="},
             cellsSet("BackColor", "&H8000000F", {0, 1, 2}),
             cellsSet("Enabled", "True", AllCells),
             {"Image1.Visible=False", "Image2.Visible=False"}})},
    {"NewGameAfterADraw", "0 1 2 4 3 5 7 6 8", "N",
     joined({cellsSet("Caption", "", AllCells),
             {"Label1.Caption=Player-1", "Label2.Caption="},
             cellsSet("BackColor", "&H8000000F", AllCells),
             cellsSet("Enabled", "True", AllCells)})},
};

class OneEvent : public ::testing::TestWithParam<EventCase> {};

// A screen reader hears the texts an event changes in the order they change;
// in what else changes, no order can be seen or heard.
struct HeardAndSeen {
    Log heard;
    std::multiset<std::string> seen;
    friend bool operator==(const HeardAndSeen&, const HeardAndSeen&) = default;
};

HeardAndSeen heardAndSeen(const Log& changes)
{
    HeardAndSeen split;
    for (const std::string& change : changes) {
        if (change.find(".Caption=") != std::string::npos)
            split.heard.push_back(change);
        else
            split.seen.insert(change);
    }
    return split;
}

void PrintTo(const HeardAndSeen& split, std::ostream* out)
{
    *out << "heard:";
    for (const std::string& change : split.heard)
        *out << " " << change;
    *out << "; seen:";
    for (const std::string& change : split.seen)
        *out << " " << change;
}

TEST_P(OneEvent, ChangesWhatItShowsTheTextsInAnnouncementOrder)
{
    TestGame p;
    p.play(GetParam().before);
    EXPECT_EQ(heardAndSeen(p.changes([&] { p.play(GetParam().event); })), heardAndSeen(GetParam().changes));
}

INSTANTIATE_TEST_SUITE_P(Events, OneEvent, ::testing::ValuesIn(EventCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What each control shows, by name as the log writes it: "Command1(4).Caption".
std::map<std::string, std::string> stateOf(const TestGame& p)
{
    std::map<std::string, std::string> state;
    for (int i = 0; i < 9; ++i) {
        const std::string name = "Command1(" + std::to_string(i) + ")";
        state[name + ".Caption"] = p.cell(i).caption;
        state[name + ".BackColor"] = hex(p.cell(i).backColour);
        state[name + ".Enabled"] = p.cell(i).enabled ? "True" : "False";
    }
    state["Label1.Caption"] = p.window.fakeLabel(main_window::turnLabel).caption;
    state["Label2.Caption"] = p.window.fakeLabel(main_window::resultLabel).caption;
    state["Image1.Visible"] = p.window.fakeImage(main_window::leftSmiley).visible ? "True" : "False";
    state["Image2.Visible"] = p.window.fakeImage(main_window::rightSmiley).visible ? "True" : "False";
    return state;
}

// Where a change of a text stands in the announcement order; nothing for a change that is not heard.
std::optional<int> rankOf(const std::string& property)
{
    if (property.starts_with("Command1(") && property.ends_with(".Caption"))
        return 0;
    if (property == "Label1.Caption")
        return 1;
    if (property == "Label2.Caption")
        return 2;
    return std::nullopt;
}

// Random games with new games at random moments, from the button and the menu:
// after each event the window shows what the plain model says, and the event
// changed only what differs (but the new game's turn), each control once, the
// texts in announcement order.
TEST(MainWindow, RandomGamesShowThePlainModelAndChangeOnlyWhatDiffers)
{
    const unsigned firstSeed = testSeed();
    constexpr unsigned sequences = 400;
    constexpr int eventsPerSequence = 40;

    for (unsigned seed = firstSeed; seed < firstSeed + sequences; ++seed) {
        std::mt19937 random(seed);
        TestGame p;
        Model model;
        std::string events;
        for (int e = 0; e < eventsPerSequence; ++e) {
            const unsigned pick = random() % 20;
            const bool newGame = pick < 2;
            const auto before = stateOf(p);
            Log changes;
            if (newGame) {
                events += pick == 0 ? "N " : "n ";
                changes = p.changes([&] {
                    if (pick == 0)
                        p.window.click(main_window::newGameButton);
                    else
                        p.window.clickMenu(main_window::newGameItem);
                });
                model.newGame();
            } else {
                const int cell = static_cast<int>(pick % 9);
                events += std::to_string(cell) + " ";
                changes = p.changes([&] { p.window.click(main_window::cells, static_cast<std::int16_t>(cell)); });
                model.click(cell);
            }
            SCOPED_TRACE("VANTREL_SEED=" + std::to_string(seed) + " repeats it; events: " + events);

            int lastRank = -1;
            std::set<std::string> changed;
            for (const std::string& change : changes) {
                const std::size_t equals = change.find('=');
                ASSERT_NE(equals, std::string::npos) << change;
                const std::string property = change.substr(0, equals);
                const std::string value = change.substr(equals + 1);
                ASSERT_TRUE(before.contains(property)) << change << " is not a change of the board";
                ASSERT_TRUE(changed.insert(property).second) << property << " changed twice in one event";
                if (!(newGame && property == "Label1.Caption")) {
                    ASSERT_NE(before.at(property), value) << change << " changes nothing";
                }
                if (const std::optional<int> rank = rankOf(property)) {
                    ASSERT_GE(*rank, lastRank) << change << " comes out of announcement order";
                    lastRank = *rank;
                }
            }
            if (newGame) {
                ASSERT_TRUE(changed.contains("Label1.Caption")) << "a new game says whose turn it is";
            }

            const Shown shown = p.shown();
            for (int i = 0; i < 9; ++i) {
                ASSERT_EQ(p.cell(i).caption, model.caption(i)) << "cell " << i;
                ASSERT_EQ(shown.colours[static_cast<std::size_t>(i)], model.colour(i)) << "cell " << i;
            }
            ASSERT_EQ(shown.locked, model.over());
            ASSERT_EQ(shown.turn, model.turnText());
            ASSERT_EQ(shown.result, model.resultText());
            ASSERT_EQ(shown.smileys, model.smileys());
        }
    }
}

TEST(MainWindow, ClicksReachTheCellTheyWereMadeOn)
{
    TestGame p;
    p.play("8 0 4");
    EXPECT_EQ(p.shown().captions, "O...X...X");
    EXPECT_EQ(p.shown().turn, "Player-2");
}

// The run times deliver no such click; if one came, it would say so and change nothing.
TEST(MainWindow, ACellOffTheBoardIsReportedAndChangesNothing)
{
    TestGame p;
    p.play("0 4");
    const game::Game before = p.mainWindow.game();
    for (const std::int16_t cell : {std::int16_t{9}, std::int16_t{-1}, std::int16_t{32767}, std::int16_t{-32768}}) {
        ::testing::internal::CaptureStderr();
        const Log changes = p.changes([&] { p.mainWindow.playCell(cell); });
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "vantrel: ignored a click on board button " + std::to_string(cell) + ", which does not exist\n");
        EXPECT_TRUE(changes.empty()) << cell;
    }
    EXPECT_EQ(p.mainWindow.game(), before);
    EXPECT_EQ(p.shown().captions, "X...O....");
    EXPECT_EQ(p.shown().turn, "Player-1");
}

TEST(MainWindow, NewGameButtonAndMenuDoTheSame)
{
    auto afterWinThen = [](auto newGame) {
        TestGame p;
        p.play("0 3 1 4 2");
        return p.changes([&] { newGame(p); });
    };
    const Log byButton = afterWinThen([](TestGame& p) { p.window.click(main_window::newGameButton); });
    const Log byMenu = afterWinThen([](TestGame& p) { p.window.clickMenu(main_window::newGameItem); });
    EXPECT_EQ(byButton, byMenu);
    EXPECT_EQ(textsOf(byButton).back(), "Label2.Caption=");
}

TEST(MainWindow, ExitEndsTheProgram)
{
    TestGame p;
    p.play("0 4");
    EXPECT_FALSE(p.runtime.ended);
    p.window.clickMenu(main_window::exitItem);
    EXPECT_TRUE(p.runtime.ended);
}

} // namespace
} // namespace vantrel::testing
