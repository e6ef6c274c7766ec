/*
 * Draws and works a title bar inside the window it belongs to. The window's active state picks the
 * bar's colour, the bar's colour picks black or white ink by contrast, and the buttons ask the bar
 * for both whenever they paint. The buttons act on the window directly through their signals, and
 * a left press on the rest of the bar starts a move.
 */
#include "ui/qt/title_bar.h"

#include "ui/qt/fonts.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace vantrel::qt {

namespace {

constexpr int normalHeight = 20;
constexpr int toolWindowHeight = 16;

// The relative luminance of a colour on an sRGB screen, 0 for black to 1 for white.
double luminance(const QColor& colour)
{
    // Undoes the sRGB curve, since light adds up only in linear values: channel 128 becomes about
    // 0.22, not 0.5.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

// The WCAG contrast ratio, the same in either argument order: 1 for equal colours, 1.05 / 0.05 =
// 21 for black on white.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

enum class Glyph { Minimise, Close };

// A title-bar button that draws its glyph in the bar's ink, framed while the pointer is over it.
class TitleButton final : public QAbstractButton {
public:
    TitleButton(TitleBar* bar, Glyph glyph, const QString& name) : QAbstractButton(bar), m_bar(bar), m_glyph(glyph)
    {
        // A click on the bar must not take the keyboard focus from a control of the form.
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(name);
        // Makes Qt repaint the button as the pointer enters and leaves; the frame drawn under
        // underMouse() relies on it.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor ink = m_bar->inkColour();
        if (isDown())
            painter.fillRect(rect(), ink);
        else if (underMouse()) {
            painter.setPen(ink);
            // A one-pixel outline reaches one pixel past the rectangle's width and height, hence
            // the -1.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        const QColor glyphColour = isDown() ? m_bar->barColour() : ink;
        const int side = std::min(width(), height());
        // A button of 18 pixels has an inset of 4 and a box from 4 to 13; the minimise bar then
        // fills rows 12 and 13.
        const int inset = side / 4;
        const QRect box = QRect(0, 0, side, side).adjusted(inset, inset, -inset, -inset);
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (m_glyph == Glyph::Minimise) {
            painter.fillRect(QRect(box.left(), box.bottom() - 1, box.width(), 2), glyphColour);
        } else {
            painter.setPen(QPen(glyphColour, 2, Qt::SolidLine, Qt::SquareCap));
            painter.drawLine(box.topLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomLeft());
        }
    }

private:
    TitleBar* m_bar;
    Glyph m_glyph;
};

} // namespace

TitleBar::TitleBar(QWidget* window, bool small, bool minimiseButton)
    : QWidget(window), m_height(small ? toolWindowHeight : normalHeight)
{
    if (minimiseButton) {
        m_minimise = new TitleButton(this, Glyph::Minimise, tr("Minimise"));
        connect(m_minimise, &QAbstractButton::clicked, window, &QWidget::showMinimized);
    }
    m_close = new TitleButton(this, Glyph::Close, tr("Close"));
    connect(m_close, &QAbstractButton::clicked, window, &QWidget::close);
    setFixedHeight(m_height);
}

QSize TitleBar::sizeHint() const
{
    return {0, m_height};
}

QColor TitleBar::barColour() const
{
    return palette().color(window()->isActiveWindow() ? QPalette::Highlight : QPalette::Mid);
}

QColor TitleBar::inkColour() const
{
    const QColor bar = barColour();
    const QColor black(0, 0, 0), white(255, 255, 255);
    // A tie goes to black. On a grey of 128 black reaches about 5.3 and white about 3.9, so the
    // ink is black.
    return contrast(black, bar) >= contrast(white, bar) ? black : white;
}

void TitleBar::resizeEvent(QResizeEvent*)
{
    // One pixel stays free around each button: in a bar 200 wide and 20 high, the close box starts
    // at 181 and the minimise button at 162, both 18 wide.
    const int side = m_height - 2;
    m_close->setGeometry(width() - side - 1, 1, side, side);
    if (m_minimise)
        m_minimise->setGeometry(width() - 2 * side - 2, 1, side, side);
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), barColour());
    painter.setPen(inkColour());
    const int buttons = (m_minimise ? 2 : 1) * m_height;
    const QRect room = rect().adjusted(4, 0, -buttons, 0);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(m_height * 3 / 5);
    const QString title = window()->windowTitle();
    painter.setFont(fittedFont(font, title, room.size()));
    painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, title);
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    // The move is handed to the window system, as a Wayland client cannot place its own window.
    // The handle is null until the native window exists.
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
}

} // namespace vantrel::qt
