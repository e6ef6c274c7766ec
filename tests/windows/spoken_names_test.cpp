// What a screen reader says of the main window in the player's language: the
// cells' names, an empty cell, the pictures and the title bar's buttons come
// from the catalogue in use, like the captions. With no catalogue the game
// speaks its own English, word for word.

#include "po/catalogue.h"
#include "tests/windows/test_game.h"
#include "ui/forms/accessible_names.h"
#include "ui/forms/form_texts.h"
#include "ui/forms/menu_tree.h"
#include "ui/windows/about_window_design.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cwchar>
#include <cwctype>
#include <set>

namespace vantrel::testing {
namespace {

// Speaks one catalogue's language while it lives; an empty language speaks none.
class Speaking {
public:
    // Installs the catalogue as the translation that the whole program uses, so it must be built
    // before the window whose texts are to be checked. An unknown language fails the test and
    // leaves the game in English; the pointer is tested again because EXPECT carries on after a
    // failure, and ASSERT cannot be used in a constructor.
    explicit Speaking(std::string_view language)
    {
        if (language.empty())
            return;
        const translations::Catalogue* catalogue = translations::catalogueFor(language);
        EXPECT_NE(catalogue, nullptr) << language;
        if (catalogue)
            useTextTranslation([catalogue](std::string_view english) { return catalogue->translate(english); });
    }
    // Takes the translation out again even when an ASSERT leaves the test early, so the next case
    // starts from plain English.
    ~Speaking() { useTextTranslation({}); }
    // A copy would remove the translation when it died, while the original was still meant to be
    // speaking.
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;
};

// Finds the control by its picture, not by its place in the table, so the design may be reordered.
// The design must hold such a control, since the result is used without a check.
const ControlDesign& photograph()
{
    const auto found = std::find_if(about_window::Design.controls.begin(), about_window::Design.controls.end(),
                                    [](const ControlDesign& c) { return c.picture == Picture::Photograph; });
    return *found;
}

// One language and the exact words expected in it. The announcements join the cell's name, its
// mark and whose turn comes next, so the X in the centre ends with Player-2.
struct SpokenCase {
    std::string_view language;
    std::string_view emptyCorner; // the top left cell before a move
    std::string_view firstMove;   // the announcement of X in the centre
    std::string_view secondMove;  // and of O in the bottom right corner
    std::string_view photograph;
    std::string_view smiley;
    std::string_view closeBox;
};

// The array's size is deduced, so another language needs only another row.
constexpr std::array SpokenCases{
    SpokenCase{"", "Top left cell: empty", "Centre cell: X. Player-2.", "Bottom right cell: O. Player-1.",
               "Photograph of a grimacing face", "Smiley", "Close"},
    SpokenCase{"de", "Feld oben links: leer", "Mittleres Feld: X. Spieler 2.", "Feld unten rechts: O. Spieler 1.",
               "Foto eines Gesichts, das eine Grimasse schneidet", "Smiley", "Schließen"},
    SpokenCase{"ru", "Левая верхняя клетка: пустая", "Центральная клетка: X. Игрок 2.",
               "Правая нижняя клетка: O. Игрок 1.", "Фотография гримасничающего лица", "Смайлик", "Закрыть"},
    SpokenCase{"fr", "Case en haut à gauche: vide", "Case centrale: X. Joueur 2.", "Case en bas à droite: O. Joueur 1.",
               "Photo d’un visage grimaçant", "Smiley", "Fermer"},
};

TEST(SpokenNames, TheCatalogueInUseNamesWhatAScreenReaderSays)
{
    for (const SpokenCase& spoken : SpokenCases) {
        SCOPED_TRACE(spoken.language.empty() ? std::string_view("no catalogue") : spoken.language);
        // Declared before the game, so the translation is in place when the window loads and is
        // removed only after the game is gone.
        const Speaking speaking(spoken.language);
        TestGame game;
        const FakeButton& corner = game.cell(0);
        // The cell has no caption yet, and the name has to say that it is empty instead of ending
        // after the cell's position.
        EXPECT_EQ(accessibleName(main_window::Controls[0], corner.caption), spoken.emptyCorner);
        game.play("4");
        game.play("8");
        // Guards the two steps back from the end of the list below.
        ASSERT_GE(game.window.announced.size(), 2U);
        const auto last = game.window.announced.end();
        EXPECT_EQ(*(last - 2), spoken.firstMove);
        EXPECT_EQ(*(last - 1), spoken.secondMove);
        // A picture has no caption to speak, so the name has to come from the picture itself.
        EXPECT_EQ(accessibleName(photograph(), {}), spoken.photograph);
        EXPECT_EQ(pictureName(Picture::Smiley), spoken.smiley);
        EXPECT_EQ(translatedText(CloseBoxName), spoken.closeBox);
    }
}

// Every catalogue has its own word for each name a screen reader speaks; the
// smiley may keep its English name where the language borrowed the word.
TEST(SpokenNames, EveryCatalogueTranslatesEverySpokenName)
{
    // The smiley's name is left out of this list, because it would fail the comparison with
    // English wherever the word was borrowed. It is only checked for not being empty, at the end
    // of the loop.
    std::vector<std::string_view> names(main_window::CellNames.begin(), main_window::CellNames.end());
    names.insert(names.end(), {EmptyCellName, PhotographName, MinimiseBoxName, CloseBoxName});
    // Pins the number of catalogues, so that the loop cannot pass by running over an empty or
    // shortened list. Adding a language means raising it.
    ASSERT_EQ(translations::catalogues().size(), 10U);
    for (const translations::Catalogue& catalogue : translations::catalogues()) {
        std::vector<std::string_view> spoken;
        for (const std::string_view name : names) {
            spoken.push_back(catalogue.translate(name));
            // A translation equal to the English name counts as missing.
            EXPECT_NE(spoken.back(), name) << catalogue.language << ": " << name;
        }
        // Sorting brings equal words side by side, where adjacent_find sees them. Two cells with
        // the same name could not be told apart by ear.
        std::sort(spoken.begin(), spoken.end());
        EXPECT_EQ(std::adjacent_find(spoken.begin(), spoken.end()), spoken.end())
            << catalogue.language << " gives two names the same words";
        EXPECT_FALSE(catalogue.translate(SmileyName).empty()) << catalogue.language;
    }
}

// The letter after '&', lower-cased as the player's keyboard would have it; none for a caption without one.
std::wstring accessKey(std::string_view caption)
{
    const std::size_t mark = caption.find('&');
    // A mark at the very end has no letter after it, so it gives no key.
    if (mark == std::string_view::npos || mark + 1 >= caption.size())
        return {};
    // The letter may take more than one byte in UTF-8, as a Cyrillic one takes two, so it is
    // decoded instead of read as a char. The decoding follows the LC_CTYPE locale, which the
    // caller must have set to a UTF-8 one.
    std::mbstate_t state{};
    wchar_t letter = 0;
    const std::string rest(caption.substr(mark + 1));
    if (std::mbrtowc(&letter, rest.data(), rest.size(), &state) <= 0)
        return {};
    // Lower case makes "&F" and "&f" the same key, as they are for the player.
    return std::wstring(1, static_cast<wchar_t>(std::towlower(static_cast<wint_t>(letter))));
}

// In every language each menu's items, and the menu bar's titles, have access keys of their own.
TEST(SpokenNames, EveryMenuHasAnAccessKeyOfItsOwnForEachItemInEveryLanguage)
{
    // accessKey() decodes and lower-cases by this locale. setlocale returns null where the system
    // lacks it, and the test stops there instead of misreading letters.
    const char* const locale = std::setlocale(LC_CTYPE, "C.UTF-8");
    ASSERT_NE(locale, nullptr);
    // The empty entry stands for the game's own English, which is checked along with the
    // catalogues.
    std::vector<std::string_view> languages{""};
    for (const translations::Catalogue& catalogue : translations::catalogues())
        languages.push_back(catalogue.language);
    for (const std::string_view language : languages) {
        SCOPED_TRACE(language.empty() ? std::string_view("no catalogue") : language);
        const Speaking speaking(language);
        // Checks one level of the menu. The set is new for each call, so two different menus may
        // use the same letter while two items of one menu may not.
        const auto check = [](const std::vector<MenuEntry>& entries, std::string_view where) {
            std::set<std::wstring> keys;
            for (const MenuEntry& entry : entries) {
                // A separator cannot be chosen, so it needs no key.
                if (entry.item->kind == MenuKind::Separator)
                    continue;
                const std::string_view caption = translatedText(entry.item->caption);
                const std::wstring key = accessKey(caption);
                EXPECT_FALSE(key.empty()) << where << ": " << caption << " has no access key";
                // insert() reports false when the letter is already in the set, which names the
                // second of the two items that clash.
                EXPECT_TRUE(keys.insert(key).second) << where << ": " << caption << " shares its access key";
            }
        };
        const std::vector<MenuEntry> tree = menuTree(main_window::Design);
        check(tree, "the menu bar");
        // A lambda cannot call itself by name, so it is handed itself as an argument. The return
        // type is written out because the recursive call needs it before it could be deduced.
        const auto visit = [&](const std::vector<MenuEntry>& entries, const auto& self) -> void {
            for (const MenuEntry& entry : entries)
                if (!entry.entries.empty()) {
                    // Labels a failure with the name of the item that opens the menu, since the
                    // captions change with the language.
                    check(entry.entries, entry.item->name);
                    self(entry.entries, self);
                }
        };
        visit(tree, visit);
    }
    // Puts back the locale a C++ program starts with, so that later tests in the same process are
    // not affected.
    std::setlocale(LC_CTYPE, "C");
}

TEST(SpokenNames, UndoAndRedoSayTheirMovesInTheCatalogueInUse)
{
    // For each language, the words for the undo and then for the redo of the same move. The turn
    // in them is the one after the step: taking back O's move leaves Player-2 to move, and playing
    // it again passes the turn to Player-1.
    const std::pair<std::string_view, std::array<std::string_view, 2>> cases[] = {
        {"", {"Took back Centre cell: O. Player-2.", "Played again Centre cell: O. Player-1."}},
        {"de", {"Zurückgenommen: Mittleres Feld: O. Spieler 2.", "Wiederholt: Mittleres Feld: O. Spieler 1."}},
        {"ru", {"Отменено: Центральная клетка: O. Игрок 2.", "Повторено: Центральная клетка: O. Игрок 1."}},
    };
    for (const auto& [language, said] : cases) {
        SCOPED_TRACE(language.empty() ? std::string_view("no catalogue") : language);
        const Speaking speaking(language);
        TestGame game;
        // X goes to the corner first, so that the centre move that is undone and redone belongs to
        // O.
        game.play("0");
        game.play("4");
        game.window.pressKey(Shortcut::CtrlZ);
        EXPECT_EQ(game.window.announced.back(), said[0]);
        game.window.pressKey(Shortcut::CtrlY);
        EXPECT_EQ(game.window.announced.back(), said[1]);
    }
}

TEST(SpokenNames, TheScoreInTheCatalogueInUseSeenAndHeard)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "Player-1 1, Player-2 0, draws 0"},
        {"de", "Spieler 1: 1, Spieler 2: 0, unentschieden: 0"},
        {"ru", "Игрок 1: 1, Игрок 2: 0, ничьи: 0"},
    };
    for (const auto& [language, score] : cases) {
        SCOPED_TRACE(language.empty() ? std::string_view("no catalogue") : language);
        const Speaking speaking(language);
        FakeRuntime runtime;
        PlayOptions play;
        play.showScore = true;
        // The window is built by hand here so that the option to show the score can be passed to
        // it.
        MainWindow mainWindow(runtime, play);
        FakeWindow& window = *runtime.windows.front();
        window.setVisible(true);
        // Player-1 wins the top row, which gives a score with a 1 in it, so the numbers are seen
        // to land beside the right player.
        for (const int cell : {0, 3, 1, 4, 2})
            window.click(main_window::cells, static_cast<std::int16_t>(cell));
        EXPECT_EQ(window.fakeLabel(main_window::scoreLabel).caption, score);
        EXPECT_TRUE(window.fakeLabel(main_window::scoreLabel).visible);
        EXPECT_EQ(window.caption.find(score), std::string::npos); // the title keeps its designed text
        // back() on an empty list is undefined, so the test stops here if nothing was announced.
        ASSERT_FALSE(window.announced.empty());
        // Searches within the announcement, so other words spoken along with the score do not
        // matter. The full stop belongs to the speech and not to the label.
        EXPECT_NE(window.announced.back().find(std::string(score) + "."), std::string::npos) << window.announced.back();
    }
}

} // namespace
} // namespace vantrel::testing
