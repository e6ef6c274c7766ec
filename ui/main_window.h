#pragma once

// The main window's event handlers: the board, "New Game" and the menu.

#include "rules/game_state.h"
#include "ui/form_runtime.h"
#include "ui/form_window.h"

#include <memory>

namespace vantrel {

class Form2;

class Form1 final : public FormEvents {
public:
    explicit Form1(FormRuntime& runtime);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    void Form_Load() override;
    void click(ControlId id, std::int16_t index) override;

    void Command1_Click(std::int16_t Index);
    void Command2_Click();
    void mnuGNew_Click();
    void mnuGExit_Click();
    void mnuOAbout_Click();

    FormWindow& window() { return m_window; }
    const GameState& game() const { return m_game; }
    Form2* aboutWindow() const { return m_about.get(); } // null until first asked for

private:
    FormRuntime& m_runtime;
    FormWindow& m_window;
    GameState m_game;
    std::unique_ptr<Form2> m_about;
};

} // namespace vantrel
