/*
 * Copies snapshots of the game onto the main window's controls, touching those whose shown value
 * differs. designedView supplies the starting record from the design, the constructor finds the
 * controls, and both public show methods turn the game into a BoardView and hand it to push. push
 * compares that view with m_onScreen and updates the record as it goes, so the two must be changed
 * together.
 */
#include "ui/windows/board_presenter.h"

#include "ui/windows/main_window_design.h"

namespace vantrel {

namespace {

// Being constexpr, this lookup also serves the static_assert below. Without an index it finds a
// control that is not part of an array.
constexpr const ControlDesign& designOf(ControlId id, std::int16_t index = NotInArray)
{
    return main_window::Controls[recordOf(main_window::Design, id, index)];
}

// BoardView has one flag for both smileys and designedView reads the left one alone, so a
// differing design would leave the right one recorded wrongly.
static_assert(designOf(main_window::leftSmiley).visible == designOf(main_window::rightSmiley).visible,
              "the smileys show together");

// What the controls show before the game first shows itself: their design.
BoardView designedView()
{
    BoardView view;
    for (std::size_t cell = 0; cell < game::CellCount; ++cell) {
        const ControlDesign& design = designOf(main_window::cells, static_cast<std::int16_t>(cell));
        view.cells[cell] = {.caption = design.caption, .backColour = design.backColour, .enabled = true};
    }
    view.turn = designOf(main_window::turnLabel).caption;
    view.result = designOf(main_window::resultLabel).caption;
    view.smileys = designOf(main_window::leftSmiley).visible;
    return view;
}

} // namespace

// The presenter keeps references and pointers into the window, which must therefore outlive it.
BoardPresenter::BoardPresenter(FormWindow& mainWindow)
    : m_turnLabel(mainWindow.label(main_window::turnLabel)), m_resultLabel(mainWindow.label(main_window::resultLabel)),
      m_leftSmiley(mainWindow.image(main_window::leftSmiley)),
      m_rightSmiley(mainWindow.image(main_window::rightSmiley)), m_onScreen(designedView())
{
    for (std::size_t cell = 0; cell < game::CellCount; ++cell)
        m_cells[cell] = &mainWindow.button(main_window::cells, static_cast<std::int16_t>(cell));
}

void BoardPresenter::show(const game::Game& game)
{
    push(boardViewOf(game), false);
}

void BoardPresenter::showNewGame(const game::Game& game)
{
    push(boardViewOf(game), true);
}

void BoardPresenter::push(const BoardView& view, bool repeatTurn)
{
    // m_onScreen follows each push at once, so that a control that throws is
    // pushed again by the next snapshot.
    for (std::size_t cell = 0; cell < game::CellCount; ++cell)
        if (view.cells[cell].caption != m_onScreen.cells[cell].caption) {
            m_cells[cell]->setCaption(view.cells[cell].caption);
            m_onScreen.cells[cell].caption = view.cells[cell].caption;
        }
    // With repeatTurn the caption is set even when it is equal, because setting it is what makes a
    // new game's starter heard.
    if (repeatTurn || view.turn != m_onScreen.turn) {
        m_turnLabel.setCaption(view.turn);
        m_onScreen.turn = view.turn;
    }
    if (view.result != m_onScreen.result) {
        m_resultLabel.setCaption(view.result);
        m_onScreen.result = view.result;
    }
    // Colours wait for a pass of their own, so a winning mark and the result are already written
    // when the line is coloured.
    for (std::size_t cell = 0; cell < game::CellCount; ++cell)
        if (view.cells[cell].backColour != m_onScreen.cells[cell].backColour) {
            m_cells[cell]->setBackColour(view.cells[cell].backColour);
            m_onScreen.cells[cell].backColour = view.cells[cell].backColour;
        }
    for (std::size_t cell = 0; cell < game::CellCount; ++cell)
        if (view.cells[cell].enabled != m_onScreen.cells[cell].enabled) {
            m_cells[cell]->setEnabled(view.cells[cell].enabled);
            m_onScreen.cells[cell].enabled = view.cells[cell].enabled;
        }
    // The flag is recorded after both calls: if the second throws, the next snapshot sets both
    // again.
    if (view.smileys != m_onScreen.smileys) {
        m_leftSmiley.setVisible(view.smileys);
        m_rightSmiley.setVisible(view.smileys);
        m_onScreen.smileys = view.smileys;
    }
}

} // namespace vantrel
