/*
 * Turns clicks, menu choices and due computer moves into calls on the game session, then brings
 * the window up to date. m_session holds the game and m_play the choices; a handler changes these
 * first, then refreshes the board, score and menu from them, and where the turn may have passed to
 * the computer it asks the run time for a delayed event. That event comes back through click as
 * computerMoveDue. Changed choices are also written to the store, and a failure there is reported
 * on stderr without stopping the game.
 */
#include "ui/windows/main_window.h"

#include "ui/windows/about_window.h"
#include "ui/windows/main_window_design.h"

#include "ui/forms/accessible_names.h"
#include "ui/forms/form_texts.h"
#include "ui/windows/board_view.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {

namespace {

// The score of the session in the player's language, as the score label shows it.
std::string tallyText(const game::Tally& tally)
{
    // Two wins, one win and no draws give "Player-1 2, Player-2 1, draws 0" before translation.
    return translatedText(board_texts::Score, {{"{1}", std::to_string(tally.playerOneWins)},
                                               {"{2}", std::to_string(tally.playerTwoWins)},
                                               {"{3}", std::to_string(tally.draws)}});
}

// The cells whose marks tell one position from a later one of the same game, in the order they were played.
std::vector<game::Cell> movesBetween(const game::Game& earlier, const game::Game& later)
{
    std::vector<game::Cell> moves;
    for (game::Cell cell = 0; cell < game::CellCount; ++cell)
        if (earlier.board()[cell] != later.board()[cell])
            moves.push_back(cell);
    // The moves alternate, from the player whose turn it was in the earlier position.
    const game::Mark first = game::markOf(earlier.turn());
    // The scan above finds cells in board order, not in order of play. If X was to move and took
    // cell 4, then O took cell 0, the scan gives 0, 4 and the partition turns it into 4, 0.
    std::stable_partition(moves.begin(), moves.end(), [&](game::Cell cell) { return later.board()[cell] == first; });
    return moves;
}

// What undo took back or redo played again, then whose turn it is or the result: "Took back Centre cell: O and
// Bottom right cell: X. Player-1."
std::string historySentence(const FormWindow& window, std::string_view pattern, const game::Game& earlier,
                            const game::Game& later, const game::Game& now)
{
    std::vector<std::string> moves;
    for (const game::Cell cell : movesBetween(earlier, later)) {
        const ControlDesign& design =
            window.design().controls[recordOf(window.design(), main_window::cells, static_cast<std::int16_t>(cell))];
        // The mark is read from the later position, since the cell is still empty in the earlier
        // one.
        const game::Mark mark = later.board()[cell];
        moves.push_back(accessibleName(design, mark == game::Mark::X ? board_texts::MarkX : board_texts::MarkO));
    }
    std::string list = moves.empty() ? std::string() : moves.front();
    if (moves.size() == 2)
        list = translatedText(board_texts::TwoMoves, {{"{1}", moves[0]}, {"{2}", moves[1]}});
    // The closing words come from `now`, which is the earlier position after an undo and the later
    // one after a redo. A running game has an empty result, so the turn is said instead.
    const BoardView view = boardViewOf(now);
    return translatedText(pattern, {{"{1}", list}}) + " " +
           std::string(translatedText(view.result.empty() ? view.turn : view.result));
}

// Copies of the returned function share one source through the shared_ptr and carry on where the
// last draw stopped. Copying the source itself could duplicate its state and repeat the same
// draws.
game::RandomSource sharedChance(game::RandomSource chance)
{
    // Every computer of the sitting draws from the one stream, whichever level the player picks.
    auto stream = std::make_shared<game::RandomSource>(std::move(chance));
    return [stream](std::size_t count) { return (*stream)(count); };
}

void complain(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stderr);
}

} // namespace

// createForm receives *this before m_play and the members after it exist, so handlers may run only
// once construction is done. m_presenter is built from m_window and must stay declared after it.
MainWindow::MainWindow(FormRuntime& runtime, const PlayOptions& play, game::RandomSource chance, AskedChoices asked)
    : m_runtime(runtime), m_window(runtime.createForm(main_window::Design, *this)), m_play(play),
      m_chance(sharedChance(std::move(chance))), m_presenter(m_window)
{
    // When everything is asked for, the store is not read and m_play stays as passed in.
    if (asked != EveryChoiceAsked) {
        const KeptChoices kept = readKeptChoices(runtime.choiceStore().read());
        if (!kept.complaint.empty())
            complain(kept.complaint);
        m_play = choicesToPlay(kept.play, play, asked);
    }
    seatComputer();
    m_session.setAlternate(m_play.alternate);
}

// Defined here because the header only declares AboutWindow, and the unique_ptr needs the complete
// type to delete it.
MainWindow::~MainWindow() = default;

// The computer may hold the first turn, so a move is scheduled before anyone has clicked.
void MainWindow::load()
{
    show();
    scheduleComputerMove();
}

void MainWindow::show()
{
    m_presenter.show(m_session.game());
    showScore();
    showChoices();
}

void MainWindow::showScore()
{
    Label& label = m_window.label(main_window::scoreLabel);
    if (!m_play.showScore) {
        if (m_shownScore) {
            label.setVisible(false);
            m_shownScore.reset();
        }
        return;
    }
    // A screen reader hears the score when it changes, after the result that changed it.
    const std::string text = tallyText(m_session.score());
    // An empty m_shownScore equals no text, so a score that was hidden is set and announced again
    // on its return, even when the numbers are the same.
    if (m_shownScore == text)
        return;
    // The caption goes in before the label becomes visible, so an outdated score does not appear
    // first.
    label.setCaption(text);
    if (!m_shownScore)
        label.setVisible(true);
    m_window.announce(text);
    m_shownScore = text;
}

void MainWindow::showChoices()
{
    using namespace main_window;
    m_window.menuItem(undoItem).setEnabled(m_session.canUndo());
    m_window.menuItem(redoItem).setEnabled(m_session.canRedo());
    const std::array<std::pair<ControlId, std::optional<game::Level>>, 4> opponents{{
        {personItem, std::nullopt},
        {easyItem, game::Level::Easy},
        {fairItem, game::Level::Fair},
        {perfectItem, game::Level::Perfect},
    }};
    // Just the chosen item is checked here. Nothing in this method unchecks the former one; that
    // is left to the items being radio items.
    for (const auto& [item, level] : opponents)
        if (level == m_play.computer)
            m_window.menuItem(item).setChecked(true);
    m_window.menuItem(m_play.computerSeat == game::Player::One ? playsXItem : playsOItem).setChecked(true);
    // The seat means nothing against a person, so both items are disabled then, though the stored
    // seat stays checked.
    for (const ControlId seat : {playsOItem, playsXItem})
        m_window.menuItem(seat).setEnabled(m_play.computer.has_value());
    m_window.menuItem(showScoreItem).setChecked(m_play.showScore);
    m_window.menuItem(alternateItem).setChecked(m_play.alternate);
}

void MainWindow::seatComputer()
{
    if (m_play.computer)
        m_session.setComputer(m_play.computerSeat, *m_play.computer, m_chance);
    else
        m_session.setPerson();
}

// Call this after m_play has changed, because the text is taken from there. If the store refuses,
// the choice still holds for this run.
void MainWindow::keep(KeptChoice choice)
{
    if (const auto fault = m_runtime.choiceStore().keep(keptName(choice), keptText(choice, m_play)))
        complain("vantrel: the choice could not be kept for the next time (" + *fault + ")");
}

// May be called after any change: it does nothing unless the session says the computer is to move.
void MainWindow::scheduleComputerMove()
{
    if (m_session.computerToMove())
        m_runtime.after(m_play.computerDelay, m_window, main_window::computerMoveDue);
}

void MainWindow::playComputerMove()
{
    // A due event can find that there is no move to make; then nothing is redrawn.
    if (m_session.playComputerMove())
        show();
}

void MainWindow::undo()
{
    // A copy, because the session's game changes in undo and both positions are needed to find the
    // moves taken back.
    const game::Game before = m_session.game();
    if (!m_session.undo())
        return;
    const game::Game& now = m_session.game();
    // The roles are swapped compared with redo: after an undo the present position is the earlier
    // one. This comes before show, so that a changed score is announced after the sentence.
    m_window.announceInstead(historySentence(m_window, board_texts::TookBack, now, before, now));
    show();
    // The focus went to New Game when the game ended; a board open again takes it back where the move was.
    if (before.over() && !now.over())
        m_window.giveFocus(main_window::cells, static_cast<std::int16_t>(movesBetween(now, before).front()));
}

void MainWindow::redo()
{
    const game::Game before = m_session.game();
    if (!m_session.redo())
        return;
    const game::Game& now = m_session.game();
    m_window.announceInstead(historySentence(m_window, board_texts::PlayedAgain, before, now, now));
    show();
    // Redo may stop at a position where the computer is to move.
    scheduleComputerMove();
}

void MainWindow::chooseOpponent(std::optional<game::Level> computer)
{
    // Picking the opponent already in play must not cost the players their game and score.
    if (computer == m_play.computer)
        return;
    m_play.computer = computer;
    keep(KeptChoice::Opponent);
    startAfresh();
}

void MainWindow::chooseSeat(game::Player seat)
{
    if (seat == m_play.computerSeat)
        return;
    m_play.computerSeat = seat;
    keep(KeptChoice::Seat);
    startAfresh();
}

// The session gets its new seating before the game starts. showNewGame is used rather than show,
// so the starter is announced even when the turn label does not change.
void MainWindow::startAfresh()
{
    seatComputer();
    m_session.startAfresh();
    m_presenter.showNewGame(m_session.game());
    showScore();
    showChoices();
    scheduleComputerMove();
}

void MainWindow::setShowScore(bool show)
{
    m_play.showScore = show;
    keep(KeptChoice::ShowScore);
    showScore();
    showChoices();
}

void MainWindow::setAlternate(bool alternate)
{
    m_play.alternate = alternate;
    // The session has its own setting for this, which must be kept in step with m_play. The
    // running game goes on.
    m_session.setAlternate(alternate);
    keep(KeptChoice::Alternate);
    showChoices();
}

// Buttons, menu items and the due computer move all arrive here by id; index matters for the board
// cells alone. An id without an action, such as a label's, is ignored.
void MainWindow::click(ControlId id, std::int16_t index)
{
    using namespace main_window;
    switch (id) {
    case cells: playCell(index); break;
    case newGameButton:
    case newGameItem: newGame(); break;
    case exitItem: exit(); break;
    case aboutItem: showAbout(); break;
    case undoItem: undo(); break;
    case redoItem: redo(); break;
    case personItem: chooseOpponent(std::nullopt); break;
    case easyItem: chooseOpponent(game::Level::Easy); break;
    case fairItem: chooseOpponent(game::Level::Fair); break;
    case perfectItem: chooseOpponent(game::Level::Perfect); break;
    case playsOItem: chooseSeat(game::Player::Two); break;
    case playsXItem: chooseSeat(game::Player::One); break;
    case showScoreItem: setShowScore(!m_play.showScore); break;
    case alternateItem: setAlternate(!m_play.alternate); break;
    case computerMoveDue: playComputerMove(); break;
    default: break;
    }
}

void MainWindow::playCell(std::int16_t cell)
{
    // The board waits for the computer's move.
    if (cell >= 0 && m_session.computerToMove())
        return;
    // A negative index is caught before the cast to game::Cell; one that is too large is left to
    // the session to refuse. Negative values also skip the wait above, so they are reported even
    // during the computer's turn.
    const game::Outcome outcome = cell < 0 ? game::Outcome::NoSuchCell : m_session.play(static_cast<game::Cell>(cell));
    if (outcome == game::Outcome::NoSuchCell) {
        complain("vantrel: ignored a click on board button " + std::to_string(cell) + ", which does not exist");
        return;
    }
    // A refused move, such as one on a taken cell, also gets here; with nothing changed, the
    // presenter has nothing to push.
    show();
    scheduleComputerMove();
}

// Unlike startAfresh, this leaves the seating as it is.
void MainWindow::newGame()
{
    m_session.newGame();
    m_presenter.showNewGame(m_session.game());
    showScore();
    showChoices();
    scheduleComputerMove();
}

void MainWindow::exit()
{
    m_runtime.program().end();
}

void MainWindow::showAbout()
{
    // The About window is made on first use and then kept: hiding it keeps its text.
    if (!m_about)
        m_about = std::make_unique<AboutWindow>(m_runtime);
    m_about->window().setVisible(true);
}

} // namespace vantrel
