#include "app/command_line.h"
#include "app/version.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vantrel::CommandLineAction;

struct Case {
    std::vector<std::string_view> arguments;
    CommandLineAction action;
    std::string_view offending = {};
};

TEST(CommandLine, SortsArgumentsIntoRunHelpVersionAndError)
{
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
        SCOPED_TRACE(shown);
        const vantrel::CommandLineResult result = vantrel::parseCommandLine(c.arguments);
        EXPECT_EQ(result.action, c.action);
        EXPECT_EQ(result.offending, c.offending);
    }
}

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

Outcome handle(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "vantrel");
    std::ostringstream out;
    std::ostringstream err;
    const auto status = vantrel::handleCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, AnswersWithTheTextAndStatusOfACommandLineTool)
{
    const Outcome version = handle({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Vantrel " + std::string{vantrel::programVersion} + "\n");
    EXPECT_EQ(version.out, "Vantrel 1.02\n");
    EXPECT_EQ(version.err, "");

    const Outcome help = handle({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: vantrel [OPTION]...\n")) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    EXPECT_EQ(help.err, "");

    const Outcome wrong = handle({"--bogus"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, "vantrel: unknown argument: '--bogus' (try 'vantrel --help')\n");

    const Outcome noValue = handle({"-platform"});
    EXPECT_EQ(noValue.status, 2);
    EXPECT_EQ(noValue.err, "vantrel: option needs a value: '-platform' (try 'vantrel --help')\n");

    const Outcome run = handle({"-platform", "offscreen"});
    EXPECT_EQ(run.status, std::nullopt);
    EXPECT_EQ(run.out + run.err, "");
}

} // namespace
