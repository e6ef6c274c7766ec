#pragma once

// Shows the game on the main window's controls. It remembers what each control
// shows and pushes only what a new snapshot changes, in the order a screen
// reader should hear it: the marks first, then whose turn it is, then the
// result; the colours, the locked board and the smileys after them.

#include "game/game.h"
#include "ui/forms/controls.h"
#include "ui/forms/form_window.h"
#include "ui/windows/board_view.h"

#include <array>

namespace vantrel {

class BoardPresenter {
public:
    // The main window's controls, showing what its design gives them.
    explicit BoardPresenter(FormWindow& mainWindow);

    void show(const game::Game& game);
    // As show, and says whose turn it is even when the label says so already:
    // a new game tells a screen reader who starts.
    void showNewGame(const game::Game& game);

    const BoardView& onScreen() const { return m_onScreen; }

private:
    void push(const BoardView& view, bool repeatTurn);

    std::array<CommandButton*, game::CellCount> m_cells{};
    Label& m_turnLabel;
    Label& m_resultLabel;
    Image& m_leftSmiley;
    Image& m_rightSmiley;
    BoardView m_onScreen;
};

} // namespace vantrel
