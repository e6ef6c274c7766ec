/*
 * Declares a draw once no cell is empty. Command1_Click must rule out a win first, since a won
 * board can be full.
 */
#include "rules/colours.h"
#include "rules/game_state.h"

#include <algorithm>

namespace vantrel {

void GameState::CH_NOWIN()
{
    if (!std::all_of(Board.begin(), Board.end(), [](Cell c) { return c >= 1; }))
        return;
    m_controls.Label2->setCaption(texts::NoWinners);
    for (CommandButton* button : m_controls.Command1) {
        button->setBackColor(DrawColour);
        button->setEnabled(false);
    }
}

} // namespace vantrel
