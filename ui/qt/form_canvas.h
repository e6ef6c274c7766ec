#pragma once

#include "ui/forms/form_design.h"

#include <QFont>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <string_view>

namespace vantrel::qt {

class PrintedText;

// The client area of a window, with the image that backs it: what the window
// prints goes into the image, so it is still there after the window was covered.
// Lines follow each other at the designed face's line pitch, whatever face draws
// them; a line too long for the room left of the controls beside it is drawn
// smaller, never into them.
class FormCanvas final : public QWidget {
public:
    // The client area of `design`, its printed text in `textColour`.
    FormCanvas(QWidget* parent, const FormDesign& design, QColor textColour);
    void print(std::string_view text);
    // What is printed, drawn again in another colour.
    void setTextColour(QColor colour);
    const QImage& backing() const { return m_backing; }
    int linePitch() const { return m_linePitch; }
    PrintedText* printedText() const { return m_printed; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawLine(const QString& line, int top);

    const FormDesign& m_design;
    QImage m_backing;
    QColor m_textColour;
    QFont m_font;
    int m_linePitch;
    int m_currentY = 0;
    PrintedText* m_printed = nullptr;
    QStringList m_lines;
};

} // namespace vantrel::qt
