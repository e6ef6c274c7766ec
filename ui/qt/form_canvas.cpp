#include "ui/qt/form_canvas.h"

#include "ui/qt/text.h"

#include <QPainter>

namespace vantrel::qt {

FormCanvas::FormCanvas(QWidget* parent, QSize size, QColor textColour, const QFont& font)
    : QWidget(parent), m_textColour(std::move(textColour)), m_font(font)
{
    setFixedSize(size);
}

int FormCanvas::lineHeight() const
{
    return QFontMetrics(m_font).height();
}

void FormCanvas::print(std::string_view text)
{
    const QFontMetrics metrics(m_font);
    if (!text.empty()) {
        if (m_backing.isNull()) {
            const qreal ratio = devicePixelRatioF();
            m_backing = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            m_backing.setDevicePixelRatio(ratio);
            m_backing.fill(Qt::transparent);
        }
        QPainter painter(&m_backing);
        painter.setFont(m_font);
        painter.setPen(m_textColour);
        painter.drawText(0, m_currentY + metrics.ascent(), toQString(text));
        update();
    }
    m_currentY += metrics.height();
}

void FormCanvas::paintEvent(QPaintEvent*)
{
    if (!m_backing.isNull())
        QPainter(this).drawImage(0, 0, m_backing);
}

} // namespace vantrel::qt
