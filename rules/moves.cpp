#include "rules/game_state.h"

namespace vantrel {

GameState::GameState(const BoardControls& controls) : m_controls(controls) {}

void GameState::Form_Load()
{
    Turn = Player1;
    m_controls.Label1->setCaption(texts::TurnPlayer1);
    GameWon = false;
}

void GameState::placeMark(std::size_t index, Player player)
{
    const bool isX = player == Player1;
    m_controls.Command1[index]->setCaption(isX ? texts::MarkX : texts::MarkO);
    Turn = isX ? Player2 : Player1;
    Board[index] = player;
    m_controls.Label1->setCaption(isX ? texts::TurnPlayer2 : texts::TurnPlayer1);
}

bool GameState::Command1_Click(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(CellCount))
        return false;
    const auto i = static_cast<std::size_t>(Index);

    // Two separate tests, not if/else: after an X is placed the cell is taken,
    // so the second test places nothing on the same click.
    if (Board[i] == Empty && Turn == Player1)
        placeMark(i, Player1);
    if (Board[i] == Empty && Turn == Player2)
        placeMark(i, Player2);

    CHECK();
    if (!GameWon)
        CH_NOWIN();
    return true;
}

} // namespace vantrel
