#pragma once

#include "ui/windows/play_options.h"

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

// What the game's own options ask for. Everything the game does not know is
// left to the toolkit only if the toolkit documents it as one of its options.
enum class CommandLineAction { run, help, version, error };

struct CommandLineResult {
    CommandLineAction action = CommandLineAction::run;
    // For an error: the argument that was not understood.
    std::string_view offending;
    bool missingValue = false;
    // For an error: the option whose value is not one it takes.
    bool invalidValue = false;
    // For a run: how to play, and which choices it asks for over the kept ones.
    PlayOptions play;
    AskedChoices asked;
};

// Whose toolkit options a run time's command line takes besides the game's own:
// Qt's, or none (the Win32 run time's toolkit has no options of its own).
enum class ToolkitOptions { qt, none };

CommandLineResult parseCommandLine(std::span<const std::string_view> arguments,
                                   ToolkitOptions toolkit = ToolkitOptions::qt);

// What a command line answers before any window exists: for --help, --version
// and a wrong argument, the exit status with the text for standard output and
// the line for standard error; for a run, no status, and how to play.
struct CommandLineAnswer {
    std::optional<int> status;
    std::string out;
    std::string err;
    PlayOptions play;
    AskedChoices asked;
};
CommandLineAnswer answerCommandLine(std::span<const std::string_view> arguments, ToolkitOptions toolkit);

// What the page says when its address asks for values the game does not take, in the player's language: {1}
// stands for the parameters as the address writes them ("computer=hard").
inline constexpr std::string_view RefusedValueNotice =
    "The address asks for a value the game does not take ({1}): it plays with the default instead.";
inline constexpr std::string_view RefusedValuesNotice =
    "The address asks for values the game does not take ({1}): it plays with the defaults instead.";
// The button beside that line, which takes it away.
inline constexpr std::string_view NoticeDismissCaption = "Dismiss";

// The ways to play that a web page's address asks for, "computer=perfect&score"
// as the command line's "--computer=perfect --score", with what the page says
// of the rest of its address.
struct AddressOptions {
    PlayOptions play;
    AskedChoices asked;
    // The names of the parameters the game does not know, joined by ", "; passed over.
    std::string ignored;
    // When an option came with a value it does not take, the line that tells the player it was played at its
    // default, in the translation in use (ui/forms/form_texts.h); empty otherwise.
    std::string notice;
};
AddressOptions playOptionsOfQuery(std::string_view query);

// Answers --help, --version and a wrong argument before any window exists.
// Returns the exit status when the program should end now, nothing to go on;
// then `play` says how, for the choices `asked` names.
std::optional<int> handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                     PlayOptions& play, AskedChoices& asked);
std::optional<int> handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace vantrel
