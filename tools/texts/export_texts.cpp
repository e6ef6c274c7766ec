// Writes the game's own texts that a player reads, as gettext's template
// entries: the windows' titles, the captions of their buttons and menus, and
// the turn and result texts. Kept as they are: the marks X and O, the web
// address and the About window's letter, which its author wrote in English.
// Last come the names a screen reader speaks, which are never drawn.
//   export_texts FILE.pot

#include "app/command_line.h"
#include "ui/forms/accessible_names.h"
#include "ui/forms/failure_message.h"
#include "ui/forms/form_design.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/board_view.h"
#include "ui/windows/main_window_design.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vantrel;

// One entry of the template. main gathers these in a vector and writes them in the order they were
// added, so the place of a push_back is the place of the entry in the file.
struct Text {
    // Becomes the msgid. It is only a view, so the characters must outlive the vector; the note is
    // an owned string because many notes are pieced together at run time.
    std::string_view english;
    std::string note; // for the translator: where the text stands
    // Written after "#:" as the entry's reference: the path of the header that holds the text.
    std::string_view source;
};

// Puts a text in double quotes for a msgid line, with a backslash before each quote and backslash:
// a"b becomes "a\"b". Other characters are copied unchanged, so a text has to stay on one line.
std::string quoted(std::string_view text)
{
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            result += '\\';
        result += c;
    }
    return result + "\"";
}

// Turns a design length into the pixel count quoted in a button's note. A twip is 1/1440 inch,
// which makes 15 to a pixel at 96 dpi, so 1215 twips read as 81.
std::string pixels(int twips)
{
    return std::to_string(twips / TwipsPerPixelAt96Dpi);
}

// Appends one window's texts in a fixed order: title, menu captions, hints, control captions.
// `what` is spliced into the notes in mid-sentence, so it needs its article; `keptAddress` is a
// control caption to leave out, and an empty one leaves out nothing more.
void addWindow(std::vector<Text>& texts, const FormDesign& design, std::string_view what, std::string_view source,
               std::string_view keptAddress)
{
    // The main window is recognised by its title text, since its title needs a note of its own
    // about the spaces and the number.
    if (design.caption == main_window::Design.caption)
        texts.push_back({design.caption,
                         "The main window's title: the game's name, 38 spaces and its version. Keep the name, the "
                         "spaces and the number; translate the word for the version.",
                         source});
    else
        texts.push_back({design.caption, "The title of " + std::string(what) + ".", source});
    for (const MenuDesign& item : design.menu) {
        if (item.kind == MenuKind::Separator)
            continue;
        // The level picks the note: 0 is the menu bar, 1 an item of a menu, and anything deeper is
        // described as part of the Opponent submenu. A second submenu would need a further case
        // here.
        std::string note =
            item.level == 0 ? std::string("A menu on the main window's menu bar; & marks its access key "
                                          "(Alt and that letter), which must differ from the other menu's.")
            : item.level == 1
                ? std::string("An item of a menu; & marks its access key, which must differ from the other items' "
                              "in the same menu.")
                : std::string("An item of the Opponent submenu; & marks its access key, which must differ from "
                              "the other items' in the submenu.");
        // Both additions begin with a space because they continue the sentence chosen above.
        if (item.kind == MenuKind::Check)
            note += " A choice shown with a check mark beside it when it is on.";
        if (item.kind == MenuKind::Radio)
            note += " One of a group of choices, of which one is shown with a dot.";
        texts.push_back({item.caption, note, source});
    }
    // Hints already added for this window. Several items can share one hint, and gettext refuses a
    // template that defines the same msgid twice, so only the first occurrence becomes an entry.
    std::vector<std::string_view> hints;
    for (const MenuDesign& item : design.menu)
        if (!item.hint.empty() && std::find(hints.begin(), hints.end(), item.hint) == hints.end()) {
            hints.push_back(item.hint);
            texts.push_back({item.hint,
                             "The tooltip (or status line) of the items that choose the opponent or the "
                             "computer's seat: what choosing one does.",
                             source});
        }
    for (const ControlDesign& control : design.controls) {
        // An empty caption must not get through: gettext reserves the empty msgid for the header
        // entry.
        if (control.caption.empty() || control.caption == keptAddress)
            continue;
        // Any control that gets this far is described as a button, with its size so that the
        // translator can judge how much room there is.
        texts.push_back({control.caption,
                         "A button of " + std::string(what) + ", " + pixels(control.width) + " x " +
                             pixels(control.height) +
                             " pixels at 96 dpi; a longer text is drawn in a smaller size to fit.",
                         source});
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: export_texts FILE.pot\n", stderr);
        return 2;
    }
    // Everything is collected before the output file is opened. Some notes lean on their
    // neighbours ("joined as below", "as after Undo", "The same line"), so entries that belong
    // together must keep their order.
    std::vector<Text> texts;
    addWindow(texts, main_window::Design, "the main window", "ui/windows/main_window_design.h", {});
    const std::string result = "The result, in large letters across the main window below the board; a longer text "
                               "is drawn in a smaller size to fit.";
    const std::string turn = "Whose turn it is, above the board; a longer text is drawn in a smaller size to fit.";
    // The braced list needs every pair to have the same type, so the five constants must share one
    // type. The pairs are gone after the loop; the note is copied into the entry, while the
    // English text must live elsewhere.
    for (const auto& [english, note] :
         {std::pair{board_texts::TurnPlayer1, turn}, std::pair{board_texts::TurnPlayer2, turn},
          std::pair{board_texts::WinnerPlayer1, result}, std::pair{board_texts::WinnerPlayer2, result},
          std::pair{board_texts::NoWinners, result}})
        texts.push_back({english, note, "ui/windows/board_view.h"});
    // The address is the caption of a control in this design, and passing it here keeps it out of
    // the template.
    addWindow(texts, about_window::Design, "the About window", "ui/windows/about_window_design.h",
              about_window::WebAddress);

    // Opens the note of each text that is heard and not seen, so that the translator need not mind
    // its width.
    const std::string spoken = "Spoken by screen readers, never drawn: ";
    for (const std::string_view cell : main_window::CellNames)
        texts.push_back({cell,
                         spoken + "the name of one of the board's nine cells, followed by a colon and what the cell "
                                  "holds (\"Top left cell: X\"). Name the cell by its place, as a noun phrase.",
                         "ui/windows/main_window_design.h"});
    texts.push_back({EmptyCellName,
                     spoken + "what a cell holds before either player has marked it, after its name and a colon "
                              "(\"Top left cell: empty\"). Agree with the word for a cell.",
                     "ui/forms/accessible_names.h"});
    texts.push_back(
        {SmileyName, spoken + "the name of the smiling face drawn on the main window.", "ui/forms/accessible_names.h"});
    texts.push_back(
        {PhotographName, spoken + "the name of the photograph on the About window.", "ui/forms/accessible_names.h"});
    texts.push_back({MinimiseBoxName, spoken + "the name of the title bar's button that minimises the window.",
                     "ui/forms/accessible_names.h"});
    texts.push_back({CloseBoxName, spoken + "the name of the title bar's button that closes the window.",
                     "ui/forms/accessible_names.h"});

    texts.push_back({board_texts::Score,
                     "The score of the session, in small letters between the board and the result when the player "
                     "asks for it, and heard by screen readers: {1} and {2} stand for the wins of Player-1 and "
                     "Player-2, {3} for the draws; keep all three. A longer text is drawn in a smaller size to fit.",
                     "ui/windows/board_view.h"});
    // The placeholder can hold the result of another entry: with two moves, {1} is filled by the
    // TwoMoves text below, so the two translations must read well together.
    texts.push_back({board_texts::TookBack,
                     spoken + "after Undo, {1} stands for the moves taken back, one (\"Centre cell: O\") or two "
                              "joined as below; whose turn it is follows (\"Took back Centre cell: O. Player-2.\").",
                     "ui/windows/board_view.h"});
    texts.push_back({board_texts::PlayedAgain,
                     spoken + "after Redo, {1} stands for the moves played again, as after Undo; whose turn it is "
                              "or the result follows (\"Played again Centre cell: O. Player-1.\").",
                     "ui/windows/board_view.h"});
    texts.push_back({board_texts::TwoMoves,
                     spoken + "two moves taken back or played again, in the order they were played: {1} and {2} "
                              "stand for a cell and its mark each (\"Centre cell: O and Bottom right cell: X\").",
                     "ui/windows/board_view.h"});
    texts.push_back({FailureOpening,
                     "The opening of the one sentence a player reads when the game must end because of a fault of "
                     "its own; the program's own account of the fault, in English, follows it (\"Vantrel must end: "
                     "the click on Command1(4) of Form1 failed: no memory.\").",
                     "ui/forms/failure_message.h"});
    texts.push_back({EndedSentence, "The page's one line once the player has chosen Exit: the game has stopped.",
                     "ui/forms/failure_message.h"});
    texts.push_back({PlayAgainCaption,
                     "The page's button, beside its line once the game has stopped, that loads it "
                     "again for a new game.",
                     "ui/forms/failure_message.h"});

    texts.push_back({RefusedValueNotice,
                     "The page's line over the game, read out by screen readers, when its address asks for a way "
                     "to play with a value the game does not take: {1} stands for the parameter as the address "
                     "writes it (\"computer=hard\"); keep it.",
                     "app/command_line.h"});
    texts.push_back({RefusedValuesNotice,
                     "The same line when the address asks for two or more such values: {1} stands for them as the "
                     "address writes them, joined by commas (\"score=yes, alternate=1\"); keep it.",
                     "app/command_line.h"});
    texts.push_back({NoticeDismissCaption,
                     "The button beside the page's line about its address, which takes the line away.",
                     "app/command_line.h"});

    // Binary mode keeps each '\n' a single byte on every platform, so the same texts give the same
    // file.
    std::ofstream out(argv[1], std::ios::binary);
    // The header entry: an empty msgid whose msgstr is the adjoining quoted lines taken together.
    // The doubled backslash puts a literal \n into the file, which gettext reads as the end of a
    // header field. The charset tells gettext tools how to read the msgids below.
    out << "# The texts of Vantrel that a player reads.\n"
           "# This file is distributed under the same license as the Vantrel package.\n"
           "#\n"
           "msgid \"\"\n"
           "msgstr \"\"\n"
           "\"Project-Id-Version: Vantrel 1.02\\n\"\n"
           "\"Report-Msgid-Bugs-To: games@tolmar.example\\n\"\n"
           "\"Language: \\n\"\n"
           "\"MIME-Version: 1.0\\n\"\n"
           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    // A blank line parts the entries. "#." marks the note for the translator and has to stand on
    // every line of it, so a note must not contain a line break. The msgstr stays empty for the
    // translation.
    for (const Text& text : texts)
        out << "\n#. " << text.note << "\n#: " << text.source << "\nmsgid " << quoted(text.english)
            << "\nmsgstr \"\"\n";
    return out ? 0 : 1;
}
