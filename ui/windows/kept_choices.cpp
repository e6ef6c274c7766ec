/*
 * Converts the player's choices to and from the short texts a store keeps. keptName and keptText
 * give the pair to write; readKeptChoices goes the other way and gathers what it refuses into one
 * complaint instead of stopping; choicesToPlay then lays the asked values over the result. The
 * Opponents table serves both directions, so a level that is written reads back as the same level.
 */
#include "ui/windows/kept_choices.h"

#include <array>
#include <optional>

namespace vantrel {

namespace {

// An empty level stands for a human opponent, the same meaning it has in PlayOptions::computer.
struct OpponentName {
    std::string_view text;
    std::optional<game::Level> level;
};

constexpr std::array<OpponentName, 4> Opponents{{
    {"person", std::nullopt},
    {"easy", game::Level::Easy},
    {"fair", game::Level::Fair},
    {"perfect", game::Level::Perfect},
}};

// Indexed by the value of KeptChoice, so the order must match the enum: Seat is 1 and gives
// "computer-plays".
constexpr std::array<std::string_view, 4> Names{"opponent", "computer-plays", "show-score", "alternate"};

std::string_view yesNo(bool value)
{
    return value ? "true" : "false";
}

// Exact, lower-case match: "True" or "1" gives nullopt, which the caller treats as refused.
std::optional<bool> readYesNo(std::string_view text)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

// Reads one kept choice into `play`; false when its text is not one the choice takes.
bool readChoice(KeptChoice choice, std::string_view text, PlayOptions& play)
{
    switch (choice) {
    case KeptChoice::Opponent:
        for (const OpponentName& opponent : Opponents)
            if (opponent.text == text) {
                play.computer = opponent.level;
                return true;
            }
        return false;
    case KeptChoice::Seat:
        // Checked before the assignment, so a refused text leaves play as it was; the other cases
        // keep the same rule.
        if (text != "X" && text != "O")
            return false;
        play.computerSeat = text == "X" ? game::Player::One : game::Player::Two;
        return true;
    case KeptChoice::ShowScore:
    case KeptChoice::Alternate:
        if (const std::optional<bool> value = readYesNo(text)) {
            (choice == KeptChoice::ShowScore ? play.showScore : play.alternate) = *value;
            return true;
        }
        return false;
    }
    return false;
}

// What the player sees of a stored value in a line about it: enough to recognise it, printable ASCII only.
std::string shownValue(std::string_view text)
{
    constexpr std::size_t longest = 24;
    std::string shown;
    for (const char c : text.substr(0, longest))
        shown += c >= ' ' && c <= '~' ? c : '?';
    if (text.size() > longest)
        shown += "...";
    return shown;
}

} // namespace

std::string_view keptName(KeptChoice choice)
{
    return Names[static_cast<std::size_t>(choice)];
}

std::string keptText(KeptChoice choice, const PlayOptions& play)
{
    switch (choice) {
    case KeptChoice::Opponent:
        for (const OpponentName& opponent : Opponents)
            if (opponent.level == play.computer)
                return std::string(opponent.text);
        break;
    case KeptChoice::Seat: return play.computerSeat == game::Player::One ? "X" : "O";
    case KeptChoice::ShowScore: return std::string(yesNo(play.showScore));
    case KeptChoice::Alternate: return std::string(yesNo(play.alternate));
    }
    return {};
}

KeptChoices readKeptChoices(const StoredChoices& stored)
{
    KeptChoices kept;
    // A store that failed to read yields the defaults alone; its entries are not looked at.
    if (!stored.fault.empty()) {
        kept.complaint =
            "vantrel: the kept choices could not be read (" + stored.fault + "): playing with the defaults";
        return kept;
    }
    std::string refused;
    for (std::size_t at = 0; at < Names.size(); ++at) {
        const auto choice = static_cast<KeptChoice>(at);
        // A name kept twice is read as the store gives it last; a name the game does not know is passed over, as
        // a later version may have written it.
        const StoredChoice* found = nullptr;
        for (const StoredChoice& entry : stored.choices)
            if (entry.name == Names[at])
                found = &entry;
        if (!found)
            continue;
        // readChoice changes kept.play on success alone, so falling through here leaves the
        // default in place. A stored "yes" for the score is listed as "show-score=yes".
        if (found->text && readChoice(choice, *found->text, kept.play))
            continue;
        if (!refused.empty())
            refused += ", ";
        refused += std::string(Names[at]) + (found->text ? "=" + shownValue(*found->text) : " (not text)");
    }
    if (!refused.empty())
        kept.complaint = "vantrel: kept choices the game does not know (" + refused +
                         "): playing with the defaults "
                         "for them";
    return kept;
}

PlayOptions choicesToPlay(const PlayOptions& kept, const PlayOptions& asked, AskedChoices which)
{
    PlayOptions play = kept;
    // With "perfect" kept and just the seat asked for, the level stays perfect. With a person
    // kept, the level comes from asked, since a seat needs a computer to sit in it.
    if (which.opponent || (which.seat && !kept.computer))
        play.computer = asked.computer;
    if (which.seat)
        play.computerSeat = asked.computerSeat;
    if (which.showScore)
        play.showScore = asked.showScore;
    if (which.alternate)
        play.alternate = asked.alternate;
    // The delay has no KeptChoice, so it is taken from asked whatever the flags say.
    play.computerDelay = asked.computerDelay;
    return play;
}

} // namespace vantrel
