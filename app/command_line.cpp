#include "app/command_line.h"

#include "app/version.h"
#include "ui/forms/form_texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

namespace {

struct ToolkitOption {
    // Without dashes: parseCommandLine strips one or two before it looks a name up.
    std::string_view name;
    // Decides whether "=" is allowed after the name, and whether the next argument is skipped as
    // the value.
    bool takesValue;
};

// The options Qt's applications take on every platform, as "-name" or
// "--name"; those with a value take it as the next argument or after "=".
constexpr std::array<ToolkitOption, 24> toolkitOptions{{
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"session", true},       {"display", true},
    {"geometry", true},      {"name", true},
    {"title", true},         {"icon", true},
    {"style", true},         {"stylesheet", true},
    {"dialogs", true},       {"fontengine", true},
    {"reverse", false},      {"widgetcount", false},
    {"nograb", false},       {"dograb", false},
    {"sync", false},         {"testability", false},
}};

constexpr std::string_view usage =
    "Usage: vantrel [OPTION]...\n"
    "Noughts and crosses for two players sharing one computer.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "      --computer[=easy|fair|perfect]  play against the computer (fair unless asked)\n"
    "      --computer-plays=X|O  the computer's mark (O unless asked)\n"
    "      --score        show the session's score in the window\n"
    "      --alternate    let the players take turns to move first\n";

constexpr std::string_view qtUsage = "\n"
                                     "Qt's standard options, such as -platform NAME, -style NAME, -reverse and\n"
                                     "-qwindowgeometry WxH+X+Y, are also accepted; see vantrel(6).\n";

const ToolkitOption* findToolkitOption(std::string_view name, ToolkitOptions toolkit)
{
    if (toolkit == ToolkitOptions::none)
        return nullptr;
    const auto found = std::find_if(toolkitOptions.begin(), toolkitOptions.end(),
                                    [&](const ToolkitOption& option) { return option.name == name; });
    return found == toolkitOptions.end() ? nullptr : &*found;
}

struct LevelName {
    std::string_view name;
    game::Level level;
};

constexpr std::array<LevelName, 3> levelNames{{
    {"easy", game::Level::Easy},
    {"fair", game::Level::Fair},
    {"perfect", game::Level::Perfect},
}};

// Longer than a person would wait, so that a slip of the finger is refused.
constexpr long longestComputerDelayMs = 60'000;

// notOurs lets the command line try the toolkit's table next, while unknown refuses at once: the
// name is the game's, but it was given a value it cannot have.
enum class GameOption { notOurs, taken, unknown, missingValue, invalidValue };

// The game's own options by name, with their value where one was given.
GameOption takeGameOption(std::string_view name, std::optional<std::string_view> given, PlayOptions& play,
                          AskedChoices& asked)
{
    const bool hasValue = given.has_value();
    const std::string_view value = given.value_or(std::string_view{});
    const auto flag = [&](bool& setting) {
        if (hasValue)
            return GameOption::unknown;
        setting = true;
        return GameOption::taken;
    };

    if (name == "computer") {
        game::Level level = game::Level::Fair;
        if (hasValue) {
            const auto found = std::find_if(levelNames.begin(), levelNames.end(),
                                            [&](const LevelName& named) { return named.name == value; });
            if (found == levelNames.end())
                return GameOption::invalidValue;
            level = found->level;
        }
        play.computer = level;
        asked.opponent = true;
        return GameOption::taken;
    }
    if ((name == "computer-plays" || name == "computer-delay-ms") && !hasValue)
        return GameOption::missingValue;
    if (name == "computer-plays") {
        if (value == "X" || value == "x")
            play.computerSeat = game::Player::One;
        else if (value == "O" || value == "o")
            play.computerSeat = game::Player::Two;
        else
            return GameOption::invalidValue;
        if (!play.computer)
            play.computer = game::Level::Fair;
        asked.seat = true;
        return GameOption::taken;
    }
    if (name == "computer-delay-ms") {
        long milliseconds = -1;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), milliseconds);
        if (value.empty() || error != std::errc{} || end != value.data() + value.size() || milliseconds < 0 ||
            milliseconds > longestComputerDelayMs)
            return GameOption::invalidValue;
        play.computerDelay = std::chrono::milliseconds(milliseconds);
        return GameOption::taken;
    }
    if (name == "score") {
        asked.showScore = !hasValue;
        return flag(play.showScore);
    }
    if (name == "alternate") {
        asked.alternate = !hasValue;
        return flag(play.alternate);
    }
    return GameOption::notOurs;
}

// "name" or "name=value", as the command line has them after its "--".
GameOption takeGameOption(std::string_view option, PlayOptions& play, AskedChoices& asked)
{
    const std::size_t equals = option.find('=');
    if (equals == std::string_view::npos)
        return takeGameOption(option, std::nullopt, play, asked);
    return takeGameOption(option.substr(0, equals), option.substr(equals + 1), play, asked);
}

CommandLineResult failure(std::string_view argument, bool missingValue = false, bool invalidValue = false)
{
    return {CommandLineAction::error, argument, missingValue, invalidValue, {}, {}};
}

} // namespace

CommandLineResult parseCommandLine(std::span<const std::string_view> arguments, ToolkitOptions toolkit)
{
    PlayOptions play;
    AskedChoices asked;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            return {CommandLineAction::help, {}, false, false, {}, {}};
        }
        if (argument == "--version") {
            return {CommandLineAction::version, {}, false, false, {}, {}};
        }
        // The game opens no files, so every argument must be an option.
        if (argument.size() < 2 || argument[0] != '-' || argument == "--") {
            return failure(argument);
        }
        const GameOption game =
            argument.starts_with("--") ? takeGameOption(argument.substr(2), play, asked) : GameOption::notOurs;
        switch (game) {
        case GameOption::taken: continue;
        case GameOption::unknown: return failure(argument);
        case GameOption::missingValue: return failure(argument, true);
        case GameOption::invalidValue: return failure(argument, false, true);
        case GameOption::notOurs: break;
        }
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        const bool valueAttached = equals != std::string_view::npos;
        name = name.substr(0, equals);
        const ToolkitOption* option = findToolkitOption(name, toolkit);
        if (option == nullptr || (valueAttached && !option->takesValue)) {
            return failure(argument);
        }
        if (option->takesValue && !valueAttached) {
            if (i + 1 == arguments.size()) {
                return failure(argument, true);
            }
            ++i;
        }
    }
    return {CommandLineAction::run, {}, false, false, play, asked};
}

namespace {

std::string refusal(const CommandLineResult& result)
{
    // missingValue is tested first, so it would win if both flags were set.
    return std::string(result.missingValue   ? "option needs a value: '"
                       : result.invalidValue ? "not a value the option takes: '"
                                             : "unknown argument: '") +
           std::string(result.offending) + "'";
}

} // namespace

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One name or value of an address's query as the browser's own URLSearchParams reads it: "+" a space, "%3D"
// the byte it stands for, and a "%" that starts no such pair kept as it is.
std::string decodeQueryPart(std::string_view part)
{
    std::string decoded;
    decoded.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%' && i + 2 < part.size() && hexDigit(part[i + 1]) >= 0 && hexDigit(part[i + 2]) >= 0) {
            decoded += static_cast<char>(hexDigit(part[i + 1]) * 16 + hexDigit(part[i + 2]));
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

// What the page shows of a part of its own address: enough to recognise it, cut at a whole character.
std::string shown(std::string_view text)
{
    constexpr std::size_t longest = 40;
    if (text.size() <= longest)
        return std::string(text);
    std::size_t end = longest;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U)
        --end;
    return std::string(text.substr(0, end)) + "\u2026";
}

void addToList(std::string& list, std::string_view item)
{
    if (!list.empty())
        list += ", ";
    list += item;
}

} // namespace

// Only the game's own options, without the command line's strings and vectors:
// the toolkit's options mean nothing to a page, and every byte is downloaded.
// A page is opened from links that others have added to, so nothing in its
// address stops the game: a parameter the game does not know is passed over,
// and an option with a value it does not take is played at its default.
AddressOptions playOptionsOfQuery(std::string_view query)
{
    AddressOptions address;
    std::size_t defaulted = 0;
    std::string refused;
    while (!query.empty()) {
        const std::string_view parameter = query.substr(0, query.find('&'));
        query.remove_prefix(std::min(parameter.size() + 1, query.size()));
        if (parameter.empty())
            continue;
        const std::size_t equals = parameter.find('=');
        const std::string name = decodeQueryPart(parameter.substr(0, equals));
        std::optional<std::string> value;
        if (equals != std::string_view::npos)
            value = decodeQueryPart(parameter.substr(equals + 1));
        const GameOption taken = takeGameOption(name, value, address.play, address.asked);
        if (taken == GameOption::taken)
            continue;
        if (taken == GameOption::notOurs) {
            addToList(address.ignored, shown(name));
            continue;
        }
        // The option as if it had come without its value; one that needs a value keeps the one it had, and
        // the seat of the computer still asks for the computer.
        if (takeGameOption(name, std::nullopt, address.play, address.asked) == GameOption::missingValue &&
            name == "computer-plays" && !address.play.computer)
            address.play.computer = game::Level::Fair;
        addToList(refused, shown(value ? name + "=" + *value : name));
        ++defaulted;
    }
    if (defaulted > 0) {
        address.notice = translatedText(defaulted == 1 ? RefusedValueNotice : RefusedValuesNotice, {{"{1}", refused}});
    }
    return address;
}

CommandLineAnswer answerCommandLine(std::span<const std::string_view> arguments, ToolkitOptions toolkit)
{
    const CommandLineResult result = parseCommandLine(arguments, toolkit);
    CommandLineAnswer answer;
    switch (result.action) {
    case CommandLineAction::run:
        answer.play = result.play;
        answer.asked = result.asked;
        break;
    case CommandLineAction::help:
        answer.status = 0;
        answer.out = std::string(usage) + std::string(toolkit == ToolkitOptions::qt ? qtUsage : std::string_view{});
        break;
    case CommandLineAction::version:
        answer.status = 0;
        answer.out = "Vantrel " + std::string(programVersion) + "\n";
        break;
    case CommandLineAction::error:
        answer.status = 2;
        answer.err = "vantrel: " + refusal(result) + " (try 'vantrel --help')\n";
        break;
    }
    return answer;
}

} // namespace vantrel
