#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

namespace vantrel::qt {

// What a window has printed on itself, line by line, for a screen reader: an
// invisible widget over the printed lines that reads as one text. The lines'
// pixels are the canvas's own.
class PrintedText final : public QWidget {
public:
    PrintedText(QWidget* canvas, const QFont& font, int linePitch);

    void append(const QString& line);
    const QStringList& lines() const { return m_lines; }
    QString text() const { return m_lines.join(u'\n'); }
    // Where a character of text() lies, in this widget's coordinates.
    QRect characterRect(int offset) const;
    int offsetAt(QPoint point) const;

private:
    QFont m_font;
    int m_linePitch;
    QStringList m_lines;
};

} // namespace vantrel::qt
