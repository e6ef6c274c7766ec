#include "app/command_line.h"

#include "app/version.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace vantrel {

namespace {

struct ToolkitOption {
    std::string_view name;
    bool takesValue;
};

// The options Qt's applications take on every platform, as "-name" or
// "--name"; those with a value take it as the next argument or after "=".
constexpr std::array<ToolkitOption, 24> toolkitOptions{{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qmljsdebugger", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"icon", true},
    {"style", true},
    {"stylesheet", true},
    {"dialogs", true},
    {"fontengine", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"testability", false},
}};

constexpr std::string_view usage =
    "Usage: vantrel [OPTION]...\n"
    "Noughts and crosses for two players sharing one computer.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Qt's standard options, such as -platform NAME, -style NAME, -reverse and\n"
    "-qwindowgeometry WxH+X+Y, are also accepted; see vantrel(6).\n";

const ToolkitOption* findToolkitOption(std::string_view name)
{
    const auto found = std::ranges::find(toolkitOptions, name, &ToolkitOption::name);
    return found == toolkitOptions.end() ? nullptr : &*found;
}

} // namespace

CommandLineResult parseCommandLine(std::span<const std::string_view> arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            return {CommandLineAction::help, {}, false};
        }
        if (argument == "--version") {
            return {CommandLineAction::version, {}, false};
        }
        // The game opens no files, so every argument must be an option.
        if (argument.size() < 2 || argument[0] != '-' || argument == "--") {
            return {CommandLineAction::error, argument, false};
        }
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        const bool valueAttached = equals != std::string_view::npos;
        name = name.substr(0, equals);
        const ToolkitOption* option = findToolkitOption(name);
        if (option == nullptr || (valueAttached && !option->takesValue)) {
            return {CommandLineAction::error, argument, false};
        }
        if (option->takesValue && !valueAttached) {
            if (i + 1 == arguments.size()) {
                return {CommandLineAction::error, argument, true};
            }
            ++i;
        }
    }
    return {};
}

std::optional<int> handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const CommandLineResult result = parseCommandLine(arguments);
    switch (result.action) {
    case CommandLineAction::run:
        return std::nullopt;
    case CommandLineAction::help:
        out << usage;
        return 0;
    case CommandLineAction::version:
        out << "Vantrel " << programVersion << '\n';
        return 0;
    case CommandLineAction::error:
        err << "vantrel: " << (result.missingValue ? "option needs a value: '" : "unknown argument: '")
            << result.offending << "' (try 'vantrel --help')\n";
        return 2;
    }
    return 2;
}

} // namespace vantrel
