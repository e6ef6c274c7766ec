#pragma once

// The main window's event handlers: the board, "New Game" and the menu.

#include "game/game.h"
#include "ui/forms/form_runtime.h"
#include "ui/forms/form_window.h"
#include "ui/windows/board_presenter.h"

#include <memory>

namespace vantrel {

class AboutWindow;

class MainWindow final : public FormEvents {
public:
    explicit MainWindow(FormRuntime& runtime);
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

    FormWindow& window() { return m_window; }
    const game::Game& game() const { return m_game; }
    AboutWindow* aboutWindow() const { return m_about.get(); } // null until first asked for

private:
    FormRuntime& m_runtime;
    FormWindow& m_window;
    game::Game m_game;
    BoardPresenter m_presenter;
    std::unique_ptr<AboutWindow> m_about;
};

} // namespace vantrel
