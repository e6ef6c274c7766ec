#pragma once

// The main window's event handlers: the board, "New Game" and the menu; the
// undo and redo keys; and, when asked for, the computer's moves and the score.

#include "game/session.h"
#include "ui/forms/form_runtime.h"
#include "ui/forms/form_window.h"
#include "ui/windows/board_presenter.h"
#include "ui/windows/play_options.h"

#include <memory>
#include <optional>

namespace vantrel {

class AboutWindow;

class MainWindow final : public FormEvents {
public:
    // Two people at one board unless `play` asks for more; the computer draws
    // its chances from `chance`. The default is evaluated where the window is
    // made, so a main that brings its own seed links no std::random_device.
    explicit MainWindow(FormRuntime& runtime, const PlayOptions& play = {},
                        game::RandomSource chance = game::machineRandom());
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    void load() override;
    void click(ControlId id, std::int16_t index) override;

    // A click on the board's cell `cell`, 0 to 8 row by row from the top left.
    void playCell(std::int16_t cell);
    // "New Game", from its button, its menu item or Ctrl+N.
    void newGame();
    void exit();
    void showAbout();
    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y.
    void undo();
    void redo();
    // The computer's move, once it is due.
    void playComputerMove();

    FormWindow& window() { return m_window; }
    const game::Game& game() const { return m_session.game(); }
    const game::Session& session() const { return m_session; }
    AboutWindow* aboutWindow() const { return m_about.get(); } // null until first asked for

private:
    void show();
    void showScore();
    // Asks for the computer's move in a moment, when it is the computer's turn.
    void scheduleComputerMove();

    FormRuntime& m_runtime;
    FormWindow& m_window;
    PlayOptions m_play;
    game::Session m_session;
    BoardPresenter m_presenter;
    std::optional<game::Tally> m_lastTally; // the score the title last showed, with --score
    std::unique_ptr<AboutWindow> m_about;
};

} // namespace vantrel
