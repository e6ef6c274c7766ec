#pragma once

// The game's main window on the recording run time, played as a player would:
// clicks that the run time delivers, and what each control shows afterwards.

#include "tests/support/fake_runtime.h"
#include "tests/support/games.h"
#include "ui/windows/board_view.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vantrel::testing {

// What the window shows, in the terms of the games' table.
struct Shown {
    std::string captions;
    std::string colours;
    bool locked = false;
    std::string turn;
    std::string result;
    bool smileys = false;
};

struct TestGame {
    TestGame() : mainWindow(runtime), window(*runtime.windows.front()) { window.setVisible(true); }

    // A move list of the games' table; a disabled cell gets no click.
    void play(std::string_view moves)
    {
        for (const int move : movesOf(moves)) {
            if (move == NewGame)
                window.click(main_window::newGameButton);
            else
                window.click(main_window::cells, static_cast<std::int16_t>(move));
        }
    }

    FakeButton& cell(int index) const
    {
        return window.fakeButton(main_window::cells, static_cast<std::int16_t>(index));
    }

    Shown shown() const
    {
        Shown v;
        int locked = 0;
        for (int i = 0; i < 9; ++i) {
            const FakeButton& button = cell(i);
            v.captions += button.caption.empty() ? "." : button.caption;
            v.colours += button.backColour == WinColour    ? 'g'
                         : button.backColour == DrawColour ? 't'
                         : button.backColour == ButtonFace ? '.'
                                                           : '?';
            locked += button.enabled ? 0 : 1;
        }
        EXPECT_TRUE(locked == 0 || locked == 9) << "the board is locked all at once";
        v.locked = locked == 9;
        v.turn = window.fakeLabel(main_window::turnLabel).caption;
        v.result = window.fakeLabel(main_window::resultLabel).caption;
        v.smileys = window.fakeImage(main_window::leftSmiley).visible;
        EXPECT_EQ(window.fakeImage(main_window::rightSmiley).visible, v.smileys) << "the smileys show together";
        return v;
    }

    // What one event changed, in the order it changed it.
    template <typename Event>
    Log changes(Event&& event)
    {
        runtime.log.clear();
        event();
        Log result = runtime.log;
        runtime.log.clear();
        return result;
    }

    FakeRuntime runtime;
    MainWindow mainWindow;
    FakeWindow& window;
};

} // namespace vantrel::testing
