// The game in the language of the player's display (Wine takes it from LANG;
// VANTREL_EXPECTED_LANGUAGE names the catalogue that must be picked, or
// "English"): the windows' titles, the buttons and the labels are the
// catalogue's, and games play to a win and a draw. (Wine keeps a menu's items
// in the process that made it, out of the driver's reach; the Qt tests read
// the menu.)

#include "po/catalogue.h"
#include "tests/support/games.h"
#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "ui/forms/form_texts.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/main_window_design.h"

#include <array>
#include <cstdlib>

namespace vantrel::win32test {

namespace {

void theWindowsSpeakThePlayersLanguage(Context& context)
{
    Checks& checks = context.checks;
    const char* expected = std::getenv("VANTREL_EXPECTED_LANGUAGE");
    checks.require(expected != nullptr, "VANTREL_EXPECTED_LANGUAGE names the language the game must pick");
    const translations::Catalogue* catalogue = translations::catalogueFor(expected);
    checks.require(catalogue || std::string_view(expected) == "English", std::string("no catalogue ") + expected);
    // The harness finds the windows by their titles in that language.
    if (catalogue)
        useTextTranslation([catalogue](std::string_view english) { return catalogue->translate(english); });
    const auto shown = [](std::string_view english) { return std::string(translatedText(english)); };

    Game game(context.options, checks);
    checks.equal(game.text(game.mainWindow()), shown(main_window::Design.caption), "the main window's title");
    checks.equal(game.text(main_window::newGameButton), shown("New Game"), "the New Game button");
    checks.equal(game.text(main_window::turnLabel), shown("Player-1"), "the turn label at the start");
    if (catalogue)
        checks.check(game.text(main_window::newGameButton) != "New Game", "the button is translated");

    for (const std::string_view name : {"XTopRow", "OMiddleColumn", "Draw"}) {
        const testing::GameCase& played = testing::game(name);
        game.click(game.control(game.mainWindow(), main_window::newGameButton));
        game.play(testing::movesOf(played.moves));
        checks.equal(game.board(), played.expected.captions, std::string(name) + ": the marks");
        checks.equal(game.text(main_window::turnLabel), shown(played.expected.turn), std::string(name) + ": the turn");
        checks.equal(game.text(main_window::resultLabel), shown(played.expected.result),
                     std::string(name) + ": the result");
    }

    game.command(game.mainWindow(), main_window::aboutItem);
    const HWND about = game.form2();
    checks.equal(game.text(about), shown(about_window::Design.caption), "the About window's title");
    checks.equal(game.text(game.control(about, about_window::okButton)), shown("OK"), "the About window's button");
    useTextTranslation({});
}

const std::array<TestCase, 1> Cases{{
    {"the windows speak the player's language", &theWindowsSpeakThePlayersLanguage},
}};

} // namespace

std::span<const TestCase> translatedCases()
{
    return Cases;
}

} // namespace vantrel::win32test
