#include "ui/web/web_runtime.h"

#include "ui/forms/form_runtime.h"
#include "ui/web/page.h"
#include "ui/web/page_calls.h"

#include <exception>
#include <string>

namespace vantrel::web {

namespace {

WebRuntime* theRuntime = nullptr;

} // namespace

WebRuntime::WebRuntime()
{
    theRuntime = this;
}

WebRuntime::~WebRuntime()
{
    if (theRuntime == this)
        theRuntime = nullptr;
}

WebRuntime* WebRuntime::current()
{
    return theRuntime;
}

FormWindow& WebRuntime::createForm(const FormDesign& design, FormEvents& events)
{
    const int number = static_cast<int>(m_forms.size());
    return *m_forms.emplace_back(std::make_unique<WebForm>(design, events, number));
}

void WebRuntime::after(std::chrono::milliseconds delay, FormWindow& window, ControlId id)
{
    for (const auto& form : m_forms)
        if (form.get() == &window)
            form->clickAfter(delay, id);
}

void WebRuntime::start(FormWindow& mainWindow)
{
    mainWindow.setVisible(true);
}

template <typename Action>
void WebRuntime::deliver(int form, Action action)
{
    if (m_ended)
        return;
    try {
        if (form < 0 || static_cast<std::size_t>(form) >= m_forms.size())
            throw std::out_of_range("an event for a window that does not exist");
        action(*m_forms[static_cast<std::size_t>(form)]);
    } catch (const std::exception& error) {
        fail(error.what());
    } catch (...) {
        fail("an unknown error");
    }
}

void WebRuntime::click(int form, int id, int index)
{
    deliver(form, [&](WebForm& window) {
        window.events().click(static_cast<ControlId>(id), static_cast<std::int16_t>(index));
    });
}

void WebRuntime::closeBox(int form)
{
    deliver(form, [&](WebForm& window) { window.closeBox(*this); });
}

void WebRuntime::end()
{
    m_ended = true;
    endPage();
}

void WebRuntime::fail(std::string_view message)
{
    m_ended = true;
    failPage(message);
}

} // namespace vantrel::web

extern "C" {

// The page calls these for the player's actions; page.js exports nothing else to the module.
__attribute__((used)) void vantrel_click(int form, int id, int index)
{
    if (vantrel::web::WebRuntime* runtime = vantrel::web::WebRuntime::current())
        runtime->click(form, id, index);
}

__attribute__((used)) void vantrel_close(int form)
{
    if (vantrel::web::WebRuntime* runtime = vantrel::web::WebRuntime::current())
        runtime->closeBox(form);
}
}
