/*
 * Prints the window's text line by line on load and hides the window when Command1 is clicked.
 */
#include "ui/about_window.h"

#include "ui/about_window_design.h"

namespace vantrel {

Form2::Form2(FormRuntime& runtime) : m_window(runtime.createForm(form2::Design, *this)) {}

void Form2::Form_Load()
{
    for (const std::string_view line : form2::Text)
        m_window.print(line);
}

void Form2::click(ControlId id, std::int16_t /*index*/)
{
    if (id == form2::Command1)
        Command1_Click();
}

void Form2::Command1_Click()
{
    // Only hidden: the run time keeps the window.
    m_window.setVisible(false);
}

} // namespace vantrel
