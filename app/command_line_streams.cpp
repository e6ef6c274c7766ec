// The command line's answers written to streams, for the mains that have them;
// apart from the rest, so that a main without streams links none.

#include "app/command_line.h"

#include <algorithm>
#include <vector>

namespace vantrel {

std::optional<int> handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    PlayOptions ignored;
    AskedChoices none;
    return handleCommandLine(argc, argv, out, err, ignored, none);
}

std::optional<int> handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                     PlayOptions& play, AskedChoices& asked)
{
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const CommandLineAnswer answer = answerCommandLine(arguments, ToolkitOptions::qt);
    out << answer.out;
    err << answer.err;
    if (!answer.status) {
        play = answer.play;
        asked = answer.asked;
    }
    return answer.status;
}

} // namespace vantrel
