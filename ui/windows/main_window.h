#pragma once

// The main window's event handlers: the board, "New Game" and the menu with
// undo and redo, the opponent and its seat, the score and who starts; and
// the computer's moves. The choices are kept in the run time's store.

#include "game/session.h"
#include "ui/forms/form_runtime.h"
#include "ui/forms/form_window.h"
#include "ui/windows/board_presenter.h"
#include "ui/windows/kept_choices.h"
#include "ui/windows/play_options.h"

#include <memory>
#include <optional>
#include <string>

namespace vantrel {

class AboutWindow;

class MainWindow final : public FormEvents {
public:
    // Plays what `play` says for the choices `asked` names, and the kept
    // choices for the rest (by default everything is asked: the two-player
    // game, and nothing read from the store). The computer draws its chances
    // from `chance`. The default is evaluated where the window is made, so a
    // main that brings its own seed links no std::random_device.
    explicit MainWindow(FormRuntime& runtime, const PlayOptions& play = {},
                        game::RandomSource chance = game::machineRandom(), AskedChoices asked = EveryChoiceAsked);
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
    // Undo (Ctrl+Z) and Redo (Ctrl+Y, Ctrl+Shift+Z).
    void undo();
    void redo();
    // The opponent and the computer's seat: each starts a new game with a new score.
    void chooseOpponent(std::optional<game::Level> computer);
    void chooseSeat(game::Player seat);
    void setShowScore(bool show);
    void setAlternate(bool alternate);
    // The computer's move, once it is due.
    void playComputerMove();

    FormWindow& window() { return m_window; }
    const game::Game& game() const { return m_session.game(); }
    const game::Session& session() const { return m_session; }
    const PlayOptions& choices() const { return m_play; }
    AboutWindow* aboutWindow() const { return m_about.get(); } // null until first asked for

private:
    void show();
    void showScore();
    void showChoices();
    void seatComputer();
    void startAfresh();
    void keep(KeptChoice choice);
    // Asks for the computer's move in a moment, when it is the computer's turn.
    void scheduleComputerMove();

    FormRuntime& m_runtime;
    FormWindow& m_window;
    PlayOptions m_play;
    game::RandomSource m_chance;
    game::Session m_session;
    BoardPresenter m_presenter;
    std::optional<std::string> m_shownScore; // what the score label shows, while it is shown
    std::unique_ptr<AboutWindow> m_about;
};

} // namespace vantrel
