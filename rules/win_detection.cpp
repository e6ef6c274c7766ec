#include "rules/colours.h"
#include "rules/game_state.h"
#include "rules/win_lines.h"

#include <algorithm>

namespace vantrel {

// Every line is tested for both players, without stopping at the first that
// holds: a mark that completes two lines paints both.
void GameState::CHECK()
{
    for (const Player player : {Player1, Player2}) {
        for (const WinLine& line : WinLines) {
            const bool holds = std::all_of(line.compared.begin(), line.compared.end(),
                                           [&](std::size_t i) { return Board[i] == player; });
            if (!holds)
                continue;
            m_controls.Label2->setCaption(player == Player1 ? texts::WinnerPlayer1 : texts::WinnerPlayer2);
            for (const std::size_t i : line.painted)
                m_controls.Command1[i]->setBackColor(WinColour);
            for (CommandButton* button : m_controls.Command1)
                button->setEnabled(false);
            m_controls.Image1->setVisible(true);
            m_controls.Image2->setVisible(true);
            GameWon = true;
        }
    }
}

} // namespace vantrel
