/*
 * Prints the letter line by line when its window loads, and hides the window on a click on OK;
 * clicks with another id do nothing.
 */
#include "ui/windows/about_window.h"

#include "ui/windows/about_window_design.h"

namespace vantrel {

AboutWindow::AboutWindow(FormRuntime& runtime) : m_window(runtime.createForm(about_window::Design, *this)) {}

void AboutWindow::load()
{
    for (const std::string_view line : about_window::Letter)
        m_window.print(line);
}

void AboutWindow::click(ControlId id, std::int16_t /*index*/)
{
    if (id == about_window::okButton)
        ok();
}

void AboutWindow::ok()
{
    m_window.setVisible(false);
}

} // namespace vantrel
