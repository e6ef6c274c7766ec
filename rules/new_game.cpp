/*
 * Puts the board, captions and smileys back to the start of a game and re-enables buttons a win or
 * draw disabled.
 */
#include "rules/game_state.h"

namespace vantrel {

void GameState::newGame()
{
    Turn = Player1;
    for (std::size_t i = 0; i < CellCount; ++i) {
        Board[i] = Empty;
        m_controls.Command1[i]->setCaption(texts::None);
        m_controls.Command1[i]->setBackColor(ButtonFace);
    }
    for (CommandButton* button : m_controls.Command1)
        button->setEnabled(true);
    m_controls.Label1->setCaption(texts::TurnPlayer1);
    m_controls.Label2->setCaption(texts::None);
    m_controls.Image1->setVisible(false);
    m_controls.Image2->setVisible(false);
    // Left true, it would keep Command1_Click from testing for a draw.
    GameWon = false;
}

} // namespace vantrel
