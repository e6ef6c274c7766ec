#pragma once

#include <QColor>
#include <QWidget>

class QAbstractButton;

namespace vantrel::qt {

// A window's own title bar, for where the compositor draws none (Wayland): the
// title, a minimise button where the design has one, the close box, and a drag
// anywhere else moves the window. It offers no maximise: the game's windows
// have a fixed size. Title and glyphs are drawn in black or white, whichever
// stands out more from the bar, active or not.
class TitleBar final : public QWidget {
public:
    TitleBar(QWidget* window, bool small, bool minimiseButton);

    QSize sizeHint() const override;
    QColor barColour() const;
    QColor inkColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_height;
    QAbstractButton* m_minimise = nullptr;
    QAbstractButton* m_close;
};

} // namespace vantrel::qt
