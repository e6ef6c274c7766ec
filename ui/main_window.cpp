/*
 * Connects the main window's controls to the game state. The constructor has the window made and
 * gives the game pointers to its controls; after that, click() sorts events by control id, sending
 * board and new-game clicks to the game and the menu's other commands to the run time or the About
 * window.
 */
#include "ui/main_window.h"

#include "ui/about_window.h"
#include "ui/main_window_design.h"

#include <cstdio>
#include <string>

namespace vantrel {

namespace {

BoardControls boardControls(FormWindow& window)
{
    BoardControls controls{.Command1 = {},
                           .Label1 = &window.label(form1::Label1),
                           .Label2 = &window.label(form1::Label2),
                           .Image1 = &window.image(form1::Image1),
                           .Image2 = &window.image(form1::Image2)};
    // A cell's place in Command1 is its button's index in the control array, so the index of a
    // click names the same cell.
    for (std::size_t i = 0; i < CellCount; ++i)
        controls.Command1[i] = &window.button(form1::Command1, static_cast<std::int16_t>(i));
    return controls;
}

} // namespace

// The order of the members matters: m_window must be set before boardControls() looks up its
// controls. createForm() therefore has to return a window whose controls are already made.
Form1::Form1(FormRuntime& runtime)
    : m_runtime(runtime), m_window(runtime.createForm(form1::Design, *this)), m_game(boardControls(m_window))
{
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    m_game.Form_Load();
}

void Form1::click(ControlId id, std::int16_t index)
{
    switch (id) {
    case form1::Command1: Command1_Click(index); break;
    case form1::Command2: Command2_Click(); break;
    case form1::mnuGNew: mnuGNew_Click(); break;
    case form1::mnuGExit: mnuGExit_Click(); break;
    case form1::mnuOAbout: mnuOAbout_Click(); break;
    default: break;
    }
}

void Form1::Command1_Click(std::int16_t Index)
{
    // A refused index is only noted on stderr and play goes on; an exception here would end the
    // program.
    if (!m_game.Command1_Click(Index))
        std::fputs(("vantrel: ignored a click on board button " + std::to_string(Index) + ", which does not exist\n").c_str(),
                   stderr);
}

void Form1::Command2_Click()
{
    m_game.newGame();
}

void Form1::mnuGNew_Click()
{
    m_game.newGame();
}

void Form1::mnuGExit_Click()
{
    m_runtime.program().end();
}

void Form1::mnuOAbout_Click()
{
    // The About window is made on first use and then kept: hiding it keeps its text.
    if (!m_about)
        m_about = std::make_unique<Form2>(m_runtime);
    m_about->window().setVisible(true);
}

} // namespace vantrel
