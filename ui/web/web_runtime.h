#pragma once

// The form run time in a web browser: it builds the windows on the page and
// takes the player's actions from it. There is one per page.

#include "ui/forms/form_runtime.h"
#include "ui/forms/program_session.h"
#include "ui/web/web_form.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vantrel::web {

class WebRuntime final : public FormRuntime, private ProgramStop {
public:
    WebRuntime();
    ~WebRuntime();
    WebRuntime(const WebRuntime&) = delete;
    WebRuntime& operator=(const WebRuntime&) = delete;

    FormWindow& createForm(const FormDesign& design, FormEvents& events) override;
    Program& program() override { return m_session; }
    ChoiceStore& choiceStore() override { return m_store; }
    void after(std::chrono::milliseconds delay, FormWindow& window, ControlId id) override;

    // Shows the main window. The page delivers the player's actions from then
    // on, after this returns, until the program ends.
    void start(FormWindow& mainWindow);

    // The page's events, as they come: a click on a control, a menu command, a close box.
    void click(int form, int id, int index);
    void command(int form, int id);
    // A chord of the window's key table, by its place in the table; a click asked for later, now due.
    void key(int form, int binding);
    void dueClick(int form, int id);
    void closeBox(int form);
    // The player asked for forced colours, or no longer does.
    void setContrast(Contrast contrast);

    static WebRuntime* current();

private:
    void stopRunning() override;
    void stopFailing(std::string_view message) override;
    // The window the page names, or null once the game has ended; a number
    // the page never had ends the game.
    WebForm* formAt(int form);

    ProgramSession m_session{*this};
    PageChoiceStore m_store;
    Element m_liveRegion;
    std::vector<std::unique_ptr<WebForm>> m_forms;
    Contrast m_contrast = Contrast::AsDesigned;
};

} // namespace vantrel::web
