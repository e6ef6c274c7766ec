#include "ui/qt/fitted_label.h"

#include "ui/qt/fonts.h"

#include <QTimer>

namespace vantrel::qt {

FittedLabel::FittedLabel(QWidget* parent, const QFont& designFont) : QLabel(parent), m_designFont(designFont)
{
    setFont(m_designFont);
}

void FittedLabel::setCaption(const QString& caption)
{
    setText(caption);
    refit();
}

void FittedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refit();
}

void FittedLabel::paintEvent(QPaintEvent* event)
{
    if (m_fitPending)
        fit();
    m_painted = true;
    QLabel::paintEvent(event);
}

// Measuring loads the face at its size and shapes the text, a millisecond for
// a face the window has not used yet. Before the label is first painted it
// waits for the event loop, so that the window's map, which needs no text
// measured, goes first and the measuring runs while the window manager frames
// the window; the first paint measures whatever is still waiting.
void FittedLabel::refit()
{
    if (m_painted) {
        fit();
        return;
    }
    if (m_fitPending)
        return;
    m_fitPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_fitPending)
            fit();
    });
}

void FittedLabel::fit()
{
    m_fitPending = false;
    setFont(fittedFont(m_designFont, text(), contentsRect().size()));
}

} // namespace vantrel::qt
