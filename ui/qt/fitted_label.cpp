/*
 * Refits the label's font whenever its text or its size changes, each time from the designed font,
 * so a label once shrunk can grow back.
 */
#include "ui/qt/fitted_label.h"

#include "ui/qt/fonts.h"

namespace vantrel::qt {

FittedLabel::FittedLabel(QWidget* parent, const QFont& designFont) : QLabel(parent), m_designFont(designFont)
{
    setFont(m_designFont);
}

void FittedLabel::setCaption(const QString& caption)
{
    setText(caption);
    fit();
}

void FittedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void FittedLabel::fit()
{
    setFont(fittedFont(m_designFont, text(), contentsRect().size()));
}

} // namespace vantrel::qt
