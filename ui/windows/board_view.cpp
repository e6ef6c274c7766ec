/*
 * Computes what the window should show from a game alone, touching no control and keeping no
 * state, so equal games give equal views.
 */
#include "ui/windows/board_view.h"

namespace vantrel {

namespace {

// An empty cell gives an empty text. The returned views refer to constants, so they stay valid
// after the game is gone.
std::string_view captionOf(game::Mark mark)
{
    switch (mark) {
    case game::Mark::X: return board_texts::MarkX;
    case game::Mark::O: return board_texts::MarkO;
    case game::Mark::Empty: break;
    }
    return {};
}

std::string_view resultOf(const game::Result& result)
{
    switch (result.status) {
    case game::Status::Won:
        return result.winner == game::Player::One ? board_texts::WinnerPlayer1 : board_texts::WinnerPlayer2;
    case game::Status::Drawn: return board_texts::NoWinners;
    case game::Status::InPlay: break;
    }
    return {};
}

} // namespace

BoardView boardViewOf(const game::Game& game)
{
    const game::Result& result = game.result();
    BoardView view;
    for (game::Cell cell = 0; cell < game::CellCount; ++cell) {
        CellView& shown = view.cells[cell];
        shown.caption = captionOf(game.board()[cell]);
        // A draw is tested first and colours all nine cells; after a win on cells 0, 1 and 2,
        // cells 3 to 8 stay ButtonFace.
        shown.backColour = result.status == game::Status::Drawn ? DrawColour
                           : result.onWinningLine(cell)         ? WinColour
                                                                : ButtonFace;
        // This depends on the game, not the cell: occupied cells stay enabled during play, so
        // clicks on them still reach MainWindow::playCell.
        shown.enabled = !game.over();
    }
    view.turn = game.turn() == game::Player::One ? board_texts::TurnPlayer1 : board_texts::TurnPlayer2;
    view.result = resultOf(result);
    view.smileys = result.status == game::Status::Won;
    return view;
}

} // namespace vantrel
