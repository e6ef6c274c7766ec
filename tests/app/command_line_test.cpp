/*
 * Checks how a list of arguments, or the query of a page address, becomes an action, a way to play
 * and the text and exit status the user gets. Tables of cases go through parseCommandLine for the
 * bare decision, answerCommandLine for a chosen set of toolkit options and playOptionsOfQuery for
 * an address, while handleCommandLine gets a whole argv and two captured streams. Expected options
 * are built with Play from the defaults, so a case states just what differs. A bad value is
 * refused with status 2 on the command line, but in an address it falls back to a default and is
 * explained in a notice.
 */
#include "app/command_line.h"
#include "app/version.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vantrel::CommandLineAction;

// The arguments stand without the program's name, which parseCommandLine does not expect; handle()
// below adds it for the entry point that does.
struct Case {
    std::vector<std::string_view> arguments;
    CommandLineAction action;
    // Left out in the rows that are no error, so the loop also checks that the parser blames no
    // argument there.
    std::string_view offending = {};
};

TEST(CommandLine, SortsArgumentsIntoRunHelpVersionAndError)
{
    // The array takes its size from the rows, so a row can be added without keeping a count. In
    // the row "-platform", "offscreen", "-x" the first two pass as an option and its value, which
    // leaves "-x" as the offending one.
    const std::array cases{
        Case{{}, CommandLineAction::run},
        Case{{"--help"}, CommandLineAction::help},
        Case{{"-h"}, CommandLineAction::help},
        Case{{"--version"}, CommandLineAction::version},
        // Qt's options pass, with their values in either form.
        Case{{"-platform", "offscreen", "-style=Fusion", "-reverse"}, CommandLineAction::run},
        Case{{"--platform", "xcb", "-qwindowgeometry", "400x300+10+10", "-display", ":1"}, CommandLineAction::run},
        Case{{"-stylesheet", "game.qss", "-session=abc", "-widgetcount", "-title", "T"}, CommandLineAction::run},
        // A value that looks like an option is still the option's value.
        Case{{"-qwindowtitle", "--help"}, CommandLineAction::run},
        Case{{"-style", "Fusion", "--version"}, CommandLineAction::version},
        Case{{"--bogus"}, CommandLineAction::error, "--bogus"},
        Case{{"-platform", "offscreen", "-x"}, CommandLineAction::error, "-x"},
        Case{{"game.sav"}, CommandLineAction::error, "game.sav"},
        Case{{"-"}, CommandLineAction::error, "-"},
        Case{{"--"}, CommandLineAction::error, "--"},
        Case{{"-reverse=yes"}, CommandLineAction::error, "-reverse=yes"},
        Case{{"-helpme"}, CommandLineAction::error, "-helpme"},
        Case{{"-style"}, CommandLineAction::error, "-style"},
        // The first thing decided wins, as with the toolkit's own options.
        Case{{"--bogus", "--help"}, CommandLineAction::error, "--bogus"},
        Case{{"--help", "--bogus"}, CommandLineAction::help},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string_view argument : c.arguments) {
            shown += std::string{argument} + ' ';
        }
        // The trace lasts until the end of this pass of the loop, so a failure shows the arguments
        // of its own case and no others.
        SCOPED_TRACE(shown);
        const vantrel::CommandLineResult result = vantrel::parseCommandLine(c.arguments);
        EXPECT_EQ(result.action, c.action);
        EXPECT_EQ(result.offending, c.offending);
    }
}

struct Outcome {
    // Empty when the program is to go on and start the game; a number is the exit status to stop
    // with.
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Takes the list by value because it puts the program's name in front. Unlike the argv of main,
// the list has no null pointer after its last entry, so the count is its only bound.
Outcome handle(std::vector<const char*> arguments)
{
    // Without a name in the first place, the argument under test would stand where argv holds the
    // program's name.
    arguments.insert(arguments.begin(), "vantrel");
    std::ostringstream out;
    std::ostringstream err;
    const auto status = vantrel::handleCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err);
    return {status, out.str(), err.str()};
}

// Answers that were asked for go to the output with status 0, complaints to the error stream with
// status 2, and a run that goes on writes to neither.
TEST(CommandLine, AnswersWithTheTextAndStatusOfACommandLineTool)
{
    const Outcome version = handle({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Vantrel " + std::string{vantrel::programVersion} + "\n");
    // The line before follows programVersion wherever it goes; this one fixes the number itself,
    // so a new version has to be entered here too.
    EXPECT_EQ(version.out, "Vantrel 1.02\n");
    EXPECT_EQ(version.err, "");

    const Outcome help = handle({"--help"});
    EXPECT_EQ(help.status, 0);
    // Compares just the beginning, so the list of options can grow without breaking the test.
    EXPECT_TRUE(help.out.starts_with("Usage: vantrel [OPTION]...\n")) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    EXPECT_EQ(help.err, "");

    const Outcome wrong = handle({"--bogus"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, "vantrel: unknown argument: '--bogus' (try 'vantrel --help')\n");

    // A known option at the end of the list without its value has a message of its own, but the
    // same status as an unknown argument.
    const Outcome noValue = handle({"-platform"});
    EXPECT_EQ(noValue.status, 2);
    EXPECT_EQ(noValue.err, "vantrel: option needs a value: '-platform' (try 'vantrel --help')\n");

    const Outcome run = handle({"-platform", "offscreen"});
    EXPECT_EQ(run.status, std::nullopt);
    EXPECT_EQ(run.out + run.err, "");
}

using vantrel::game::Level;
using vantrel::game::Player;
using namespace std::chrono_literals;

// A way to play, built up from the two-player game.
struct Play {
    // Starts as the defaults, and each method below changes its own fields alone. Copy this member
    // out in the same expression, as the tests do: the chained calls return a reference to a Play
    // that is gone at the end of the statement.
    vantrel::PlayOptions options;
    // Sets level and seat together; the default seat is the one that "--computer" alone is
    // expected to give.
    Play& computer(Level level, Player seat = Player::Two)
    {
        options.computer = level;
        options.computerSeat = seat;
        return *this;
    }
    Play& score()
    {
        options.showScore = true;
        return *this;
    }
    Play& alternate()
    {
        options.alternate = true;
        return *this;
    }
    Play& delay(std::chrono::milliseconds milliseconds)
    {
        options.computerDelay = milliseconds;
        return *this;
    }
};

// Has no column for the action, since each row must end in a run.
struct PlayCase {
    std::vector<std::string_view> arguments;
    vantrel::PlayOptions expected;
};

// Options may come in either order and mixed with the toolkit's, the last of a repeated option
// wins, and naming a seat alone brings in a computer at the Fair level.
TEST(CommandLine, TakesHowToPlay)
{
    const vantrel::PlayOptions twoPeople;
    const auto computer = [](Level level, Player seat = Player::Two) { return Play().computer(level, seat).options; };
    const vantrel::PlayOptions everything =
        Play().computer(Level::Perfect, Player::One).score().alternate().delay(0ms).options;
    const vantrel::PlayOptions scored = Play().score().options;
    const vantrel::PlayOptions alternating = Play().alternate().options;
    // 60000 is the longest delay taken; the next test has 60001 refused. The shortest, 0, is in
    // the case with everything.
    const vantrel::PlayOptions slow = Play().computer(Level::Easy).delay(60000ms).options;

    // For "--computer-plays=o" and then "--computer=easy" the result is Easy in seat Two: the seat
    // alone would mean Fair, and the level given later replaces that without moving the seat. The
    // seat's letter is read in either case.
    const std::array cases{
        PlayCase{{}, twoPeople},
        PlayCase{{"-platform", "offscreen"}, twoPeople},
        PlayCase{{"--computer"}, computer(Level::Fair)},
        PlayCase{{"--computer=easy"}, computer(Level::Easy)},
        PlayCase{{"--computer=fair"}, computer(Level::Fair)},
        PlayCase{{"--computer=perfect"}, computer(Level::Perfect)},
        PlayCase{{"--computer-plays=X"}, computer(Level::Fair, Player::One)},
        PlayCase{{"--computer-plays=o", "--computer=easy"}, computer(Level::Easy)},
        PlayCase{{"--computer=easy", "--computer=perfect"}, computer(Level::Perfect)},
        PlayCase{{"--computer-plays=x", "--computer-plays=O"}, computer(Level::Fair)},
        PlayCase{{"--score"}, scored},
        PlayCase{{"--alternate"}, alternating},
        PlayCase{{"--computer=easy", "--computer-delay-ms=60000"}, slow},
        PlayCase{{"--alternate", "-style", "Fusion", "--computer-plays=X", "--score", "--computer=perfect",
                  "--computer-delay-ms=0"},
                 everything},
    };
    for (const PlayCase& c : cases) {
        std::string shown;
        for (const std::string_view argument : c.arguments) {
            shown += std::string{argument} + ' ';
        }
        SCOPED_TRACE(shown);
        const vantrel::CommandLineResult result = vantrel::parseCommandLine(c.arguments);
        EXPECT_EQ(result.action, CommandLineAction::run);
        // Compared inside EXPECT_TRUE, a failure prints neither side's fields, so the trace is
        // what tells which row went wrong.
        EXPECT_TRUE(result.play == c.expected);
    }
}

TEST(CommandLine, RefusesAValueAnOptionDoesNotTakeInOneLine)
{
    // Levels, unlike seats, must be in lower case. The delays lie one step outside the range at
    // each end or are not plain whole numbers: "1e3" would be 1000 and in range, yet it is
    // refused.
    for (const char* wrong :
         {"--computer=hard", "--computer=", "--computer=Perfect", "--computer-plays=Y",
          "--computer-plays=", "--computer-plays=XO", "--computer-delay-ms=-1", "--computer-delay-ms=60001",
          "--computer-delay-ms=0.5", "--computer-delay-ms=", "--computer-delay-ms=1e3"}) {
        // A valid option goes first, so the message has to quote the second argument, whole and
        // with its option's name.
        const Outcome refused = handle({"--computer", wrong});
        EXPECT_EQ(refused.status, 2) << wrong;
        EXPECT_EQ(refused.out, "") << wrong;
        EXPECT_EQ(refused.err,
                  "vantrel: not a value the option takes: '" + std::string(wrong) + "' (try 'vantrel --help')\n");
    }
    // These count as unknown arguments rather than bad values: a switch given a value, a game
    // option with a single dash, and a name that merely begins like a known one.
    for (const char* wrong : {"--score=yes", "--alternate=1", "-computer=easy", "--computers", "-score"}) {
        const Outcome refused = handle({wrong});
        EXPECT_EQ(refused.status, 2) << wrong;
        EXPECT_EQ(refused.err, "vantrel: unknown argument: '" + std::string(wrong) + "' (try 'vantrel --help')\n");
    }
    // The game's options take a value after "=" alone. The "X" that follows is not used as one,
    // unlike "offscreen" after "-platform", and the message names the option.
    for (const char* bare : {"--computer-plays", "--computer-delay-ms"}) {
        const Outcome refused = handle({bare, "X"});
        EXPECT_EQ(refused.status, 2) << bare;
        EXPECT_EQ(refused.err, "vantrel: option needs a value: '" + std::string(bare) + "' (try 'vantrel --help')\n");
    }
}

TEST(CommandLine, HandsTheWayToPlayToTheGame)
{
    // Calls the program's entry directly, since handle() has no way to pass back the play options
    // and the asked choices.
    std::vector<const char*> arguments{"vantrel", "--computer=perfect", "--score"};
    std::ostringstream out;
    std::ostringstream err;
    vantrel::PlayOptions play;
    // Records which choices were named, apart from their values: a value equal to its default
    // could not otherwise be told from one left out.
    vantrel::AskedChoices asked;
    EXPECT_EQ(vantrel::handleCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err, play, asked),
              std::nullopt);
    EXPECT_EQ(play.computer, vantrel::game::Level::Perfect);
    EXPECT_TRUE(play.showScore);
    // What was asked for is played over the kept choices; the rest is the kept choices'.
    EXPECT_EQ(asked, (vantrel::AskedChoices{.opponent = true, .showScore = true}));
    EXPECT_EQ(out.str() + err.str(), "");

    const Outcome help = handle({"--help"});
    for (const char* option : {"--computer[=easy|fair|perfect]", "--computer-plays=X|O", "--score", "--alternate"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, ReadsTheWaysToPlayFromAPageAddress)
{
    // Keeps the options alone; the ignored names and the notice are checked in the table of the
    // next test.
    const auto play = [](std::string_view query) { return vantrel::playOptionsOfQuery(query).play; };
    EXPECT_TRUE(play("") == vantrel::PlayOptions{});
    // Two separators with nothing around them make empty parts, which count as no parameter.
    EXPECT_TRUE(play("&&") == vantrel::PlayOptions{});

    const auto everything = play("computer=perfect&computer-plays=X&score&alternate&computer-delay-ms=0");
    EXPECT_EQ(everything.computer, Level::Perfect);
    EXPECT_EQ(everything.computerSeat, Player::One);
    EXPECT_TRUE(everything.showScore);
    EXPECT_TRUE(everything.alternate);
    EXPECT_EQ(everything.computerDelay.count(), 0);
    EXPECT_EQ(play("computer").computer, Level::Fair);
    // Names and values as the browser's own URLSearchParams decodes them.
    EXPECT_EQ(play("comput%65r=perf%65ct").computer, Level::Perfect);
    // %78 is a lower-case x, so the value is decoded first and then read in either case, as on the
    // command line.
    EXPECT_EQ(play("computer-plays=%78").computerSeat, Player::One);
}

// Unknown names are listed in ignored, decoded and joined by commas, and never bother the player;
// notice is the line about refused values. Either is empty when there is nothing to tell.
struct AddressCase {
    std::string_view query;
    vantrel::PlayOptions expected;
    std::string_view ignored;
    std::string_view notice;
};

// Links pick up parameters of others on their way (shared through an app, a
// newsletter, a search engine), and a person may type one of their own: the
// game starts whatever the address says.
TEST(CommandLine, StartsWhateverThePageAddressSays)
{
    const vantrel::PlayOptions twoPeople;
    const auto computer = [](Level level, Player seat = Player::Two) { return Play().computer(level, seat).options; };
    const std::string longName(60, 'a');
    // The cases hold views, so each string built here needs a name that lives as long as the
    // table.
    const std::string longQuery = longName + "=1";
    const std::string longShown = std::string(40, 'a') + "\u2026";
    // The cut falls before a character of two bytes, not inside it.
    const std::string wideQuery = std::string(39, 'a') + "%C3%A9=1";
    // 39 letters and one of two bytes make 40 characters but 41 bytes. The name is shortened all
    // the same, so the limit of 40 counts bytes.
    const std::string wideShown = std::string(39, 'a') + "\u2026";

    // A refused value still counts as naming its option: "computer-plays=Y" brings in the Fair
    // computer and "score=yes" shows the score. A good value given later stands, but the bad one
    // before it is reported. Broken escapes such as "%zz" stay as written.
    const std::array cases{
        AddressCase{"utm_source=news", twoPeople, "utm_source", ""},
        AddressCase{"fbclid=IwAR2x_Fq9-Zk", twoPeople, "fbclid", ""},
        AddressCase{"foo=1", twoPeople, "foo", ""},
        AddressCase{"help", twoPeople, "help", ""},
        AddressCase{"version&h", twoPeople, "version, h", ""},
        // An escaped "=" belongs to the name: a parameter of that whole name, which the game does not know.
        AddressCase{"computer%3Dperfect", twoPeople, "computer=perfect", ""},
        AddressCase{"--computer=perfect", twoPeople, "--computer", ""},
        AddressCase{"Computer=perfect", twoPeople, "Computer", ""},
        AddressCase{"utm_source=news&computer=perfect&computer-plays=X&computer-delay-ms=0&utm_medium=email",
                    Play().computer(Level::Perfect, Player::One).delay(0ms).options, "utm_source, utm_medium", ""},
        AddressCase{"a%20b+c=1", twoPeople, "a b c", ""},
        AddressCase{"%zz=1&%=2", twoPeople, "%zz, %", ""},
        AddressCase{longQuery, twoPeople, longShown, ""},
        AddressCase{wideQuery, twoPeople, wideShown, ""},
        // A value an option does not take: the option at its default, and one line for the player.
        AddressCase{"computer=hard", computer(Level::Fair), "",
                    "The address asks for a value the game does not take (computer=hard): it plays with the "
                    "default instead."},
        AddressCase{"computer=", computer(Level::Fair), "",
                    "The address asks for a value the game does not take (computer=): it plays with the default "
                    "instead."},
        AddressCase{"computer-plays=Y", computer(Level::Fair), "",
                    "The address asks for a value the game does not take (computer-plays=Y): it plays with the "
                    "default instead."},
        AddressCase{"computer-plays", computer(Level::Fair), "",
                    "The address asks for a value the game does not take (computer-plays): it plays with the "
                    "default instead."},
        AddressCase{"computer=easy&computer-delay-ms=soon&computer-delay-ms=0",
                    Play().computer(Level::Easy).delay(0ms).options, "",
                    "The address asks for a value the game does not take (computer-delay-ms=soon): it plays with "
                    "the default instead."},
        AddressCase{"score=yes&alternate=1", Play().score().alternate().options, "",
                    "The address asks for values the game does not take (score=yes, alternate=1): it plays with "
                    "the defaults instead."},
        AddressCase{"alternate&fbclid=x&computer=Perfect%21", Play().alternate().computer(Level::Fair).options,
                    "fbclid",
                    "The address asks for a value the game does not take (computer=Perfect!): it plays with the "
                    "default instead."},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.query);
        const vantrel::AddressOptions address = vantrel::playOptionsOfQuery(c.query);
        EXPECT_TRUE(address.play == c.expected);
        EXPECT_EQ(address.ignored, c.ignored);
        EXPECT_EQ(address.notice, c.notice);
    }
}

} // namespace

// A run time whose toolkit has no options of its own takes the game's alone, and its help names no other.
TEST(CommandLine, WithoutToolkitOptionsTakesTheGamesOwnAlone)
{
    using vantrel::ToolkitOptions;
    // The output is no column, because it must be empty in each row.
    struct ToolkitCase {
        std::vector<std::string_view> arguments;
        std::optional<int> status;
        std::string_view err;
    };
    const std::array cases{
        ToolkitCase{{"-platform", "offscreen"}, 2, "vantrel: unknown argument: '-platform' (try 'vantrel --help')\n"},
        ToolkitCase{{"-reverse"}, 2, "vantrel: unknown argument: '-reverse' (try 'vantrel --help')\n"},
        ToolkitCase{{"--style=Fusion"}, 2, "vantrel: unknown argument: '--style=Fusion' (try 'vantrel --help')\n"},
        ToolkitCase{{"--computer=perfect", "--score"}, std::nullopt, ""},
        ToolkitCase{{"--computer=hard"},
                    2,
                    "vantrel: not a value the option takes: '--computer=hard' (try 'vantrel --help')\n"},
    };
    for (const ToolkitCase& c : cases) {
        // front() needs at least one argument, so a row with an empty list cannot be added here.
        SCOPED_TRACE(std::string(c.arguments.front()));
        const vantrel::CommandLineAnswer answer = vantrel::answerCommandLine(c.arguments, ToolkitOptions::none);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.err, c.err);
        EXPECT_EQ(answer.out, "");
    }
    const std::vector<std::string_view> perfect{"--computer=perfect", "--score"};
    const vantrel::CommandLineAnswer run = vantrel::answerCommandLine(perfect, ToolkitOptions::none);
    EXPECT_TRUE(run.play == Play().computer(Level::Perfect).score().options);
    // The computer has a seat by default, but as nobody named one it does not count as asked for.
    EXPECT_TRUE(run.asked.opponent && run.asked.showScore && !run.asked.seat && !run.asked.alternate);

    const std::vector<std::string_view> help{"--help"};
    const vantrel::CommandLineAnswer alone = vantrel::answerCommandLine(help, ToolkitOptions::none);
    const vantrel::CommandLineAnswer withQt = vantrel::answerCommandLine(help, ToolkitOptions::qt);
    EXPECT_EQ(alone.status, 0);
    EXPECT_TRUE(alone.out.starts_with("Usage: vantrel [OPTION]...\n")) << alone.out;
    EXPECT_EQ(alone.out.find("Qt"), std::string::npos) << alone.out;
    // The game's part of the help must be the same text in both, with the toolkit's paragraph
    // added after it.
    EXPECT_TRUE(withQt.out.starts_with(alone.out)) << withQt.out;
    EXPECT_NE(withQt.out.find("Qt's standard options"), std::string::npos) << withQt.out;
}
