/*
 * Puts text, a picture or a plain colour on the form. The label leaves its painting to QLabel,
 * while the picture and the line paint what their constructors stored.
 */
#include "ui/qt/simple_controls.h"

#include <QPainter>

namespace vantrel::qt {

void TextLabel::setCaption(std::string_view text)
{
    setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

PictureImage::PictureImage(QWidget* parent, QPixmap picture, bool stretch)
    : QWidget(parent), m_picture(std::move(picture)), m_stretch(stretch)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureImage::setVisible(bool visible)
{
    // Qualified, because a plain setVisible here would call itself without end.
    QWidget::setVisible(visible);
}

void PictureImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretching ignores the picture's proportions; unstretched, it is cut off at the widget's
    // edges.
    if (m_stretch)
        painter.drawPixmap(rect(), m_picture);
    else
        painter.drawPixmap(0, 0, m_picture);
}

LineShape::LineShape(QWidget* parent, QColor colour) : QWidget(parent), m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_colour);
}

} // namespace vantrel::qt
