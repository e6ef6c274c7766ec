/*
 * Keeps the printed lines twice, as strings and as pixels in a transparent image, and paints by
 * copying the image to the widget. Printing adds to both and draws just the new line, while a
 * change of colour clears the image and draws the kept strings again.
 */
#include "ui/qt/form_canvas.h"

#include "ui/forms/control_geometry.h"
#include "ui/forms/font_faces.h"
#include "ui/forms/pixels.h"
#include "ui/qt/fonts.h"
#include "ui/qt/printed_text.h"
#include "ui/qt/text.h"

#include <QPainter>

namespace vantrel::qt {

FormCanvas::FormCanvas(QWidget* parent, const FormDesign& design, QColor textColour)
    : QWidget(parent), m_design(design), m_textColour(textColour),
      m_font(toQFont(design.font, parent->devicePixelRatioF())), m_linePitch(linePitchPixels(design.font))
{
    setFixedSize(designPixels(design.clientWidth), designPixels(design.clientHeight));
}

void FormCanvas::print(std::string_view text)
{
    const QString line = toQString(text);
    if (!m_printed)
        m_printed = new PrintedText(this, m_font, m_linePitch);
    m_printed->append(line);
    // Empty lines are kept too, because setTextColour takes a line's top from its index: at a
    // pitch of 13 the third line starts at 26, as it did when m_currentY placed it.
    m_lines.append(line);
    if (!line.isEmpty()) {
        if (m_backing.isNull()) {
            const qreal ratio = devicePixelRatioF();
            // The image is made in device pixels: 200 by 100 at a ratio of 1.5 gives 300 by 150.
            // With the ratio set on it, drawLine still works in the widget's units.
            m_backing = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            m_backing.setDevicePixelRatio(ratio);
            m_backing.fill(Qt::transparent);
        }
        drawLine(line, m_currentY);
        update();
    }
    m_currentY += m_linePitch;
}

void FormCanvas::drawLine(const QString& line, int top)
{
    const int room = printRoom(m_design, top, m_linePitch, designPixels);
    const QFont font = fittedFont(m_font, line, QSize(room, m_linePitch));
    QPainter painter(&m_backing);
    painter.setFont(font);
    painter.setPen(m_textColour);
    // drawText takes the baseline, so the ascent of the fitted font brings the line's top to
    // `top`.
    painter.drawText(0, top + QFontMetrics(font).ascent(), line);
}

void FormCanvas::setTextColour(QColor colour)
{
    m_textColour = colour;
    if (m_backing.isNull())
        return;
    m_backing.fill(Qt::transparent);
    for (qsizetype row = 0; row < m_lines.size(); ++row)
        if (!m_lines[row].isEmpty())
            drawLine(m_lines[row], static_cast<int>(row) * m_linePitch);
    update();
}

void FormCanvas::paintEvent(QPaintEvent*)
{
    if (!m_backing.isNull())
        QPainter(this).drawImage(0, 0, m_backing);
}

} // namespace vantrel::qt
