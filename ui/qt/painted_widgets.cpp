/*
 * Two widgets that only paint, one a picture and the other a filled colour, and leave the mouse to
 * whatever lies beneath them.
 */
#include "ui/qt/painted_widgets.h"

#include <QPainter>

namespace vantrel::qt {

PictureWidget::PictureWidget(QWidget* parent, QPixmap picture, bool stretch)
    : QWidget(parent), m_picture(std::move(picture)), m_stretch(stretch)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretched, the picture takes the widget's width and height whatever its own proportions;
    // otherwise it keeps its size, from the top left corner.
    if (m_stretch)
        painter.drawPixmap(rect(), m_picture);
    else
        painter.drawPixmap(0, 0, m_picture);
}

LineWidget::LineWidget(QWidget* parent, QColor colour) : QWidget(parent), m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_colour);
}

void LineWidget::setColour(QColor colour)
{
    m_colour = colour;
    update();
}

} // namespace vantrel::qt
