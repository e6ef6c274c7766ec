#include "ui/windows/main_window.h"

#include "ui/windows/about_window.h"
#include "ui/windows/main_window_design.h"

#include "ui/forms/form_texts.h"
#include "ui/windows/board_view.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace vantrel {

namespace {

// The score of the session in the player's language, as the title shows it and a screen reader hears it.
std::string tallyText(const game::Tally& tally)
{
    std::string text(translatedText(board_texts::Score));
    const std::array<std::pair<std::string_view, int>, 3> counts{
        {{"{1}", tally.playerOneWins}, {"{2}", tally.playerTwoWins}, {"{3}", tally.draws}}};
    for (const auto& [placeholder, count] : counts)
        if (const std::size_t at = text.find(placeholder); at != std::string::npos)
            text.replace(at, placeholder.size(), std::to_string(count));
    return text;
}

// The window's title, as its design has it in the player's language, with the score after it.
std::string scoredTitle(const FormWindow& window, const game::Tally& tally)
{
    return std::string(window.design().caption) + " \u2014 " + tallyText(tally);
}

} // namespace

MainWindow::MainWindow(FormRuntime& runtime, const PlayOptions& play, game::RandomSource chance)
    : m_runtime(runtime), m_window(runtime.createForm(main_window::Design, *this)), m_play(play), m_presenter(m_window)
{
    if (m_play.computer)
        m_session.setComputer(m_play.computerSeat, *m_play.computer, std::move(chance));
    m_session.setAlternate(m_play.alternate);
}

MainWindow::~MainWindow() = default;

void MainWindow::load()
{
    show();
    scheduleComputerMove();
}

void MainWindow::show()
{
    m_presenter.show(m_session.game());
    showScore();
}

void MainWindow::showScore()
{
    if (!m_play.showScore)
        return;
    const game::Tally tally = m_session.score();
    m_window.setCaption(scoredTitle(m_window, tally));
    // A screen reader hears the score after the result that changed it.
    if (m_lastTally && tally != *m_lastTally)
        m_window.announce(tallyText(tally));
    m_lastTally = tally;
}

void MainWindow::scheduleComputerMove()
{
    if (m_session.computerToMove())
        m_runtime.after(m_play.computerDelay, m_window, main_window::computerMoveDue);
}

void MainWindow::playComputerMove()
{
    if (m_session.playComputerMove())
        show();
}

void MainWindow::undo()
{
    if (m_session.undo())
        show();
}

void MainWindow::redo()
{
    if (m_session.redo()) {
        show();
        scheduleComputerMove();
    }
}

void MainWindow::click(ControlId id, std::int16_t index)
{
    switch (id) {
    case main_window::cells: playCell(index); break;
    case main_window::newGameButton:
    case main_window::newGameItem: newGame(); break;
    case main_window::exitItem: exit(); break;
    case main_window::aboutItem: showAbout(); break;
    case main_window::undoKey: undo(); break;
    case main_window::redoKey: redo(); break;
    case main_window::computerMoveDue: playComputerMove(); break;
    default: break;
    }
}

void MainWindow::playCell(std::int16_t cell)
{
    // The board waits for the computer's move.
    if (cell >= 0 && m_session.computerToMove())
        return;
    const game::Outcome outcome = cell < 0 ? game::Outcome::NoSuchCell : m_session.play(static_cast<game::Cell>(cell));
    if (outcome == game::Outcome::NoSuchCell) {
        std::fputs(
            ("vantrel: ignored a click on board button " + std::to_string(cell) + ", which does not exist\n").c_str(),
            stderr);
        return;
    }
    show();
    scheduleComputerMove();
}

void MainWindow::newGame()
{
    m_session.newGame();
    m_presenter.showNewGame(m_session.game());
    showScore();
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
