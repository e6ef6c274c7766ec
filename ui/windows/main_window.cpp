#include "ui/windows/main_window.h"

#include "ui/windows/about_window.h"
#include "ui/windows/main_window_design.h"

#include <cstdio>
#include <string>

namespace vantrel {

namespace {

BoardControls boardControls(FormWindow& window)
{
    BoardControls controls{.Command1 = {},
                           .Label1 = &window.label(main_window::turnLabel),
                           .Label2 = &window.label(main_window::resultLabel),
                           .Image1 = &window.image(main_window::leftSmiley),
                           .Image2 = &window.image(main_window::rightSmiley)};
    for (std::size_t i = 0; i < CellCount; ++i)
        controls.Command1[i] = &window.button(main_window::cells, static_cast<std::int16_t>(i));
    return controls;
}

} // namespace

MainWindow::MainWindow(FormRuntime& runtime)
    : m_runtime(runtime), m_window(runtime.createForm(main_window::Design, *this)), m_game(boardControls(m_window))
{
}

MainWindow::~MainWindow() = default;

void MainWindow::load()
{
    m_game.Form_Load();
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
    if (!m_game.Command1_Click(cell))
        std::fputs(("vantrel: ignored a click on board button " + std::to_string(cell) + ", which does not exist\n").c_str(),
                   stderr);
}

void MainWindow::newGame()
{
    m_game.newGame();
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
