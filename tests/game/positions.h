#pragma once

// Every position a game can reach, with either player moving first: each
// (board, player to move) once, in play or over, walked move by move on the
// game itself.

#include "game/game.h"

#include <functional>
#include <set>
#include <string_view>
#include <utility>

namespace vantrel::testing {

inline void forEachPosition(const std::function<void(const game::Game&)>& visit)
{
    std::set<std::pair<game::Board, game::Player>> seen;
    const std::function<void(const game::Game&)> walk = [&](const game::Game& game) {
        if (!seen.emplace(game.board(), game.turn()).second)
            return;
        visit(game);
        for (game::Cell cell = 0; cell < game::CellCount; ++cell) {
            game::Game next = game;
            if (next.play(cell) == game::Outcome::Placed)
                walk(next);
        }
    };
    for (const game::Player first : {game::Player::One, game::Player::Two}) {
        game::Game game;
        game.newGame(first);
        walk(game);
    }
}

// Plays moves written as cell digits, "408", on anything with play(Cell).
template <typename Game>
void playMoves(Game& game, std::string_view moves)
{
    for (const char cell : moves)
        game.play(static_cast<game::Cell>(cell - '0'));
}

} // namespace vantrel::testing
