/*
 * Prints lines downwards into an image that painting merely copies to the screen. Each line also
 * goes to a PrintedText child, made at the first print, and its font is fitted to the room the
 * controls leave at that height.
 */
#include "ui/qt/form_canvas.h"

#include "ui/qt/announcer.h"
#include "ui/qt/fonts.h"
#include "ui/qt/printed_text.h"
#include "ui/qt/text.h"

#include <QPainter>

#include <algorithm>

namespace vantrel::qt {

FormCanvas::FormCanvas(QWidget* parent, QSize size, QColor textColour, const FontDesign& font)
    : QWidget(parent), m_textColour(textColour), m_font(toQFont(font, parent->devicePixelRatioF())),
      m_linePitch(qt::linePitch(font))
{
    setFixedSize(size);
}

// The width free for a line from the left edge to the first control beside it.
int FormCanvas::roomAt(int top) const
{
    int room = width();
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == m_printed || isAnnouncementArea(child) || child->geometry().isEmpty())
            continue;
        const QRect r = child->geometry();
        // With a pitch of 13, a line at top 26 covers rows 26 to 38: a control whose top is 38
        // narrows it, one whose top is 39 does not.
        if (r.top() < top + m_linePitch && r.bottom() >= top && r.left() > 0)
            room = std::min(room, r.left());
    }
    return room;
}

void FormCanvas::print(std::string_view text)
{
    const QString line = toQString(text);
    if (!m_printed)
        m_printed = new PrintedText(this, m_font, m_linePitch);
    m_printed->append(line);
    if (!line.isEmpty()) {
        if (m_backing.isNull()) {
            const qreal ratio = devicePixelRatioF();
            // Sized in device pixels but drawn on in logical ones: a canvas 200 wide at ratio 2
            // gets an image 400 wide.
            m_backing = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            m_backing.setDevicePixelRatio(ratio);
            m_backing.fill(Qt::transparent);
        }
        const QFont font = fittedFont(m_font, line, QSize(roomAt(m_currentY) - 1, m_linePitch));
        QPainter painter(&m_backing);
        painter.setFont(font);
        painter.setPen(m_textColour);
        painter.drawText(0, m_currentY + QFontMetrics(font).ascent(), line);
        update();
    }
    // An empty line draws nothing but still takes a row, in step with the one appended to
    // m_printed.
    m_currentY += m_linePitch;
}

void FormCanvas::paintEvent(QPaintEvent*)
{
    if (!m_backing.isNull())
        QPainter(this).drawImage(0, 0, m_backing);
}

} // namespace vantrel::qt
