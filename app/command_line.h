#pragma once

#include <optional>
#include <ostream>
#include <span>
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
};

CommandLineResult parseCommandLine(std::span<const std::string_view> arguments);

// Answers --help, --version and a wrong argument before any window exists.
// Returns the exit status when the program should end now, nothing to go on.
std::optional<int> handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace vantrel
