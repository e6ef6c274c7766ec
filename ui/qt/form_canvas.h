#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include <string_view>

namespace vantrel::qt {

// The client area of a window, with the image that backs it: what the window
// prints goes into the image, so it is still there after the window was covered.
class FormCanvas final : public QWidget {
public:
    FormCanvas(QWidget* parent, QSize size, QColor textColour, const QFont& font);
    void print(std::string_view text);
    const QImage& backing() const { return m_backing; }
    int lineHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_backing;
    QColor m_textColour;
    QFont m_font;
    int m_currentY = 0;
};

} // namespace vantrel::qt
