/*
 * Keeps the printed lines and maps between offsets in their joined text and places on the canvas.
 * Both directions count one character more per line for the newline that text() puts between
 * lines, and must go on agreeing about it.
 */
#include "ui/qt/printed_text.h"

#include <QFontMetrics>

namespace vantrel::qt {

PrintedText::PrintedText(QWidget* canvas, const QFont& font, int linePitch)
    : QWidget(canvas), m_font(font), m_linePitch(linePitch)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, canvas->width(), 0);
    lower();
}

void PrintedText::append(const QString& line)
{
    m_lines.append(line);
    resize(width(), static_cast<int>(m_lines.size()) * m_linePitch);
}

QRect PrintedText::characterRect(int offset) const
{
    const QFontMetrics metrics(m_font);
    int start = 0;
    for (int row = 0; row < m_lines.size(); ++row) {
        const QString& line = m_lines[row];
        // The offset just past a line belongs to that line, with width 0: for "ab" and "cd",
        // offset 2 is the end of row 0 and offset 3 is the "c".
        if (offset <= start + line.size()) {
            const int column = offset - start;
            const int x = metrics.horizontalAdvance(line.left(column));
            const int w = column < line.size() ? metrics.horizontalAdvance(line.at(column)) : 0;
            return {x, row * m_linePitch, w, m_linePitch};
        }
        start += static_cast<int>(line.size()) + 1;
    }
    return {};
}

int PrintedText::offsetAt(QPoint point) const
{
    const int row = point.y() / m_linePitch;
    // Division rounds towards zero, so a y of -5 would pass for row 0 without its own test.
    if (point.y() < 0 || row >= m_lines.size())
        return -1;
    int start = 0;
    for (int i = 0; i < row; ++i)
        start += static_cast<int>(m_lines[i].size()) + 1;
    const QFontMetrics metrics(m_font);
    const QString& line = m_lines[row];
    for (int column = 0; column < line.size(); ++column)
        if (metrics.horizontalAdvance(line.left(column + 1)) > point.x())
            return start + column;
    return start + static_cast<int>(line.size());
}

} // namespace vantrel::qt
