#include "ui/qt/qt_runtime.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace vantrel::qt {

QtRuntime::QtRuntime()
{
    // The program ends through its main window, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
}

QtRuntime::~QtRuntime() = default;

FormWindow& QtRuntime::createForm(const FormDesign& design, FormEvents& events)
{
    return *m_forms.emplace_back(std::make_unique<QtForm>(design, events, *this));
}

void QtRuntime::end()
{
    for (const auto& form : m_forms)
        form->topLevel()->hide();
    QCoreApplication::exit(0);
}

int QtRuntime::exec(FormEvents& startup)
{
    QtForm* form = formOf(startup);
    if (!form)
        return 1;
    form->setVisible(true);
    return QApplication::exec();
}

QtForm* QtRuntime::formOf(const FormEvents& events) const
{
    const auto found = std::find_if(m_forms.begin(), m_forms.end(),
                                    [&](const auto& form) { return &form->events() == &events; });
    return found == m_forms.end() ? nullptr : found->get();
}

} // namespace vantrel::qt
