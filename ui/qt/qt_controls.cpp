/*
 * Makes a Qt widget from each control's design record and carries later changes of caption,
 * colour, look and visibility to it. The helpers at the top create the widget as a child of the
 * given parent, and a further constructor then takes the finished widget, so that a control's
 * typed pointer and its base's pointer name the same one. Buttons and labels also keep a reference
 * to their record, because the accessible name is worked out from it again at each new caption;
 * the record must therefore outlive the control.
 */
#include "ui/qt/qt_controls.h"

#include "ui/forms/accessible_names.h"
#include "ui/qt/colours.h"
#include "ui/qt/fitted_label.h"
#include "ui/qt/fonts.h"
#include "ui/qt/graphical_button.h"
#include "ui/qt/painted_widgets.h"
#include "ui/qt/pictures.h"
#include "ui/qt/pixels.h"
#include "ui/qt/text.h"

#include <QApplication>

namespace vantrel::qt {

namespace {

Qt::Alignment toQt(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left: return Qt::AlignLeft | Qt::AlignTop;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Centre: return Qt::AlignHCenter | Qt::AlignTop;
    }
    // A value outside the enumeration's three leaves the switch and is laid out as Left.
    return Qt::AlignLeft | Qt::AlignTop;
}

// Places the control's widget as designed, named for a screen reader.
template <typename Widget>
Widget* placed(Widget* widget, const ControlDesign& design)
{
    widget->setGeometry(pixelRect(design));
    widget->setAccessibleName(toQString(accessibleName(design, design.caption)));
    // A child made visible before its window waits for the window; one hidden here stays hidden
    // when the window appears, until it is itself made visible.
    widget->setVisible(design.visible);
    return widget;
}

// The system's colours as the application's palette has them, not as the label's own, which holds its last look.
void setLabelColours(QWidget* label, Colour face, Colour text)
{
    const QPalette system = QApplication::palette(label->parentWidget());
    // Starting from the label's own palette keeps its other roles as they are. The Window role
    // shows as the ground because makeLabel turns on the background fill.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(text, system));
    palette.setColor(QPalette::Window, toQColor(face, system));
    label->setPalette(palette);
}

FittedLabel* makeLabel(QWidget* parent, const ControlDesign& design)
{
    auto* label = new FittedLabel(parent, toQFont(design.font, parent->devicePixelRatioF()));
    label->setAlignment(toQt(design.alignment));
    setLabelColours(label, design.backColour, design.foreColour);
    label->setAutoFillBackground(true);
    placed(label, design);
    label->setCaption(toQString(design.caption));
    return label;
}

GraphicalButton* makeButton(QWidget* parent, const ControlDesign& design)
{
    auto* button = new GraphicalButton(parent, design.backColour);
    button->setCaption(design.caption);
    button->setFont(toQFont(design.font, parent->devicePixelRatioF()));
    return placed(button, design);
}

} // namespace

void QtControl::showLook(const ControlLook&) {}

QtButton::QtButton(QWidget* parent, const ControlDesign& design) : QtButton(makeButton(parent, design), design) {}

QtButton::QtButton(GraphicalButton* button, const ControlDesign& design)
    : QtControl(button), m_button(button), m_design(design)
{}

void QtButton::setCaption(std::string_view text)
{
    m_button->setCaption(text);
    // An accessible name set explicitly wins over the widget's text in Qt, so the one that
    // placed() gave from the designed caption would otherwise still be read out.
    m_button->setAccessibleName(toQString(accessibleName(m_design, text)));
}

void QtButton::setBackColour(Colour colour)
{
    m_button->setBackColour(colour);
}

void QtButton::setEnabled(bool enabled)
{
    m_button->setEnabled(enabled);
}

void QtButton::showLook(const ControlLook& look)
{
    m_button->setLook(look);
}

QAbstractButton* QtButton::button() const
{
    return m_button;
}

QtLabel::QtLabel(QWidget* parent, const ControlDesign& design) : QtLabel(makeLabel(parent, design), design) {}

QtLabel::QtLabel(FittedLabel* label, const ControlDesign& design) : QtControl(label), m_label(label), m_design(design)
{}

void QtLabel::setCaption(std::string_view text)
{
    m_label->setCaption(toQString(text));
    m_label->setAccessibleName(toQString(accessibleName(m_design, text)));
}

void QtLabel::setVisible(bool visible)
{
    m_label->setVisible(visible);
}

void QtLabel::showLook(const ControlLook& look)
{
    setLabelColours(m_label, look.face, look.text);
}

QtImage::QtImage(QWidget* parent, const ControlDesign& design)
    : QtControl(placed(new PictureWidget(parent, pictureOf(design.picture), design.stretch), design))
{}

void QtImage::setVisible(bool visible)
{
    widget()->setVisible(visible);
}

QtLine::QtLine(QWidget* parent, const ControlDesign& design)
    : QtLine(placed(new LineWidget(parent, toQColor(design.foreColour, parent->palette())), design))
{}

QtLine::QtLine(LineWidget* line) : QtControl(line), m_line(line) {}

void QtLine::showLook(const ControlLook& look)
{
    // A line has no face to fill, so look.face goes unused.
    m_line->setColour(toQColor(look.text, m_line->palette()));
}

} // namespace vantrel::qt
