#include "ui/windows/main_window.h"

#include "ui/windows/about_window.h"
#include "ui/windows/main_window_design.h"

#include <cstdio>
#include <string>

namespace vantrel {

MainWindow::MainWindow(FormRuntime& runtime)
    : m_runtime(runtime), m_window(runtime.createForm(main_window::Design, *this)), m_presenter(m_window)
{}

MainWindow::~MainWindow() = default;

void MainWindow::load()
{
    m_presenter.show(m_game);
}

void MainWindow::click(ControlId id, std::int16_t index)
{
    switch (id) {
    case main_window::cells: playCell(index); break;
    case main_window::newGameButton:
    case main_window::newGameItem: newGame(); break;
    case main_window::exitItem: exit(); break;
    case main_window::aboutItem: showAbout(); break;
    default: break;
    }
}

void MainWindow::playCell(std::int16_t cell)
{
    const game::Outcome outcome = cell < 0 ? game::Outcome::NoSuchCell : m_game.play(static_cast<game::Cell>(cell));
    if (outcome == game::Outcome::NoSuchCell) {
        std::fputs(
            ("vantrel: ignored a click on board button " + std::to_string(cell) + ", which does not exist\n").c_str(),
            stderr);
        return;
    }
    m_presenter.show(m_game);
}

void MainWindow::newGame()
{
    m_game.newGame();
    m_presenter.showNewGame(m_game);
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
