/*
 * Paints a push button by hand in one of two looks, and lets Enter click it. setLook chooses
 * between them: a look with a frame is kept in m_contrastLook, which sends paintEvent on to
 * paintInContrast, and one without a frame clears it and leaves the raised edge around a face in
 * m_backColour. The setters for colour and look only store and ask for a repaint; colours and the
 * caption's size are worked out again at each paint.
 */
#include "ui/qt/graphical_button.h"

#include "ui/forms/button_look.h"
#include "ui/qt/colours.h"
#include "ui/qt/fonts.h"
#include "ui/qt/text.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace vantrel::qt {

GraphicalButton::GraphicalButton(QWidget* parent, Colour backColour) : QAbstractButton(parent), m_backColour(backColour)
{
    setFocusPolicy(Qt::StrongFocus);
}

void GraphicalButton::setCaption(std::string_view text)
{
    setText(toQString(text));
}

void GraphicalButton::setBackColour(Colour colour)
{
    // Under a framed look this colour is not seen, and the next look without a frame replaces it
    // with its own face.
    m_backColour = colour;
    update();
}

void GraphicalButton::setLook(const ControlLook& look)
{
    if (look.frame > 0) {
        m_contrastLook = look;
    } else {
        m_contrastLook.reset();
        m_backColour = look.face;
    }
    update();
}

void GraphicalButton::paintInContrast(QPainter& painter)
{
    const ControlLook& look = *m_contrastLook;
    // The system's colours as they are, whatever state the button is in: a disabled one shows only its caption greyed.
    QPalette colours = palette();
    // toQColor reads its roles from the current group, except GrayText, which names the disabled
    // group itself and so stays grey here.
    colours.setCurrentColorGroup(QPalette::Active);
    const QRect r = rect();
    const QColor text = toQColor(look.text, colours);
    painter.fillRect(r, toQColor(look.face, colours));
    const int frame = look.frame;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), frame), text);
    // QRect's bottom() is the last row inside it: at a height of 25 and a frame of 2 the band
    // starts at 24 - 2 + 1 = 23 and covers rows 23 and 24.
    painter.fillRect(QRect(r.left(), r.bottom() - frame + 1, r.width(), frame), text);
    painter.fillRect(QRect(r.left(), r.top(), frame, r.height()), text);
    painter.fillRect(QRect(r.right() - frame + 1, r.top(), frame, r.height()), text);

    using namespace button_look;
    // A frame thicker than the usual inset pushes the caption further in, so that the two don't
    // overlap.
    const int inset = std::max(captionInset, frame);
    const QRect textRect = r.adjusted(inset, inset, -inset, -inset);
    painter.setFont(fittedFont(font(), this->text(), textRect.size()));
    painter.setPen(isEnabled() ? text : toQColor(look.disabledText, colours));
    painter.drawText(textRect, Qt::AlignCenter, this->text());
    if (hasFocus()) {
        QPen dotted(text);
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        // At least one pixel stays free between frame and focus mark: a frame of 3 covers pixels 0
        // to 2, and the mark starts at 4 or further in.
        const int mark = std::max(focusInset, frame + 1);
        painter.drawRect(r.adjusted(mark, mark, -mark - 1, -mark - 1));
    }
}

// Enter and the keypad's Enter press a focused button as Space does.
void GraphicalButton::keyPressEvent(QKeyEvent* event)
{
    // Repeats from a held key go to the base class, so that holding Enter doesn't click again and
    // again.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void GraphicalButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_contrastLook) {
        paintInContrast(painter);
        return;
    }
    const QRect r = rect();
    const QColor face = toQColor(m_backColour, palette());
    painter.fillRect(r, face);

    // The classic raised edge: light above and left, dark below and right;
    // pressed, the edge sinks and the caption moves one pixel down and right.
    const bool down = isDown();
    const QColor outerLight = down ? QColor(Qt::black) : QColor(Qt::white);
    const QColor outerDark = down ? QColor(Qt::white) : QColor(Qt::black);
    const QColor innerDark = face.darker(150);
    // Each edge a rectangle one pixel across, so that it grows with the scale
    // instead of staying one device pixel thin.
    const auto edge = [&painter](QPoint from, QPoint to, const QColor& colour) {
        // A QRect made of two points includes both, so (0, 0) to (73, 0) is 74 wide and 1 high.
        painter.fillRect(QRect(from, to).normalized(), colour);
    };
    // The light edges stop one pixel short and leave the top right and bottom left corners to the
    // dark ones.
    edge(r.topLeft(), r.topRight() - QPoint(1, 0), outerLight);
    edge(r.topLeft(), r.bottomLeft() - QPoint(0, 1), outerLight);
    edge(r.bottomLeft(), r.bottomRight(), outerDark);
    edge(r.topRight(), r.bottomRight(), outerDark);
    // The inner shade lies against whichever outer edge is black: above and left when pressed,
    // below and right otherwise.
    if (down) {
        edge(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-2, 1), innerDark);
        edge(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -2), innerDark);
    } else {
        edge(r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1), innerDark);
        edge(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, -1), innerDark);
    }

    using namespace button_look;
    const QRect textRect = r.adjusted(captionInset, captionInset, -captionInset, -captionInset)
                               .translated(down ? QPoint(pressedShift, pressedShift) : QPoint());
    // The width to fit comes from the whole button less captionFitInset on each side, not from
    // textRect. The pressed shift changes neither measure, so the caption keeps its size while it
    // moves.
    painter.setFont(fittedFont(font(), text(), QSize(r.width() - 2 * captionFitInset, textRect.height())));
    if (isEnabled()) {
        painter.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
        painter.drawText(textRect, Qt::AlignCenter, text());
    } else {
        // The white copy must go first: the caption drawn over it leaves only a light rim showing,
        // which makes it look engraved.
        painter.setPen(Qt::white);
        painter.drawText(textRect.translated(engravingShift, engravingShift), Qt::AlignCenter, text());
        painter.setPen(toQColor(engravedText, palette()));
        painter.drawText(textRect, Qt::AlignCenter, text());
    }

    if (hasFocus()) {
        QPen dotted(palette().color(QPalette::Active, QPalette::ButtonText));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        // A rectangle's outline covers its right and bottom edges too.
        painter.drawRect(r.adjusted(focusInset, focusInset, -focusInset - 1, -focusInset - 1));
    }
}

} // namespace vantrel::qt
