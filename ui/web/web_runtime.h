#pragma once

// The form run time in a web browser: it builds the windows on the page and
// takes the player's actions from it. There is one per page.

#include "ui/forms/form_runtime.h"
#include "ui/web/web_form.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vantrel::web {

class WebRuntime final : public FormRuntime, private Program {
public:
    WebRuntime();
    ~WebRuntime();
    WebRuntime(const WebRuntime&) = delete;
    WebRuntime& operator=(const WebRuntime&) = delete;

    FormWindow& createForm(const FormDesign& design, FormEvents& events) override;
    Program& program() override { return *this; }
    void after(std::chrono::milliseconds delay, FormWindow& window, ControlId id) override;

    // Shows the main window. The page delivers the player's actions from then
    // on, after this returns, until the program ends.
    void start(FormWindow& mainWindow);

    // The page's events; what escapes a handler ends the game with a message.
    void click(int form, int id, int index);
    void closeBox(int form);
    void fail(std::string_view message);

    static WebRuntime* current();

private:
    void end() override;
    template <typename Action>
    void deliver(int form, Action action);

    std::vector<std::unique_ptr<WebForm>> m_forms;
    bool m_ended = false;
};

} // namespace vantrel::web
