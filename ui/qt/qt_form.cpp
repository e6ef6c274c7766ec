#include "ui/qt/qt_form.h"

#include "ui/qt/graphical_button.h"
#include "ui/qt/pictures.h"
#include "ui/qt/simple_controls.h"
#include "ui/qt/units.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace vantrel::qt {

namespace {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::WindowFlags frameFlags(const FormDesign& design)
{
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    flags |= design.borderStyle == BorderStyle::FixedToolWindow ? Qt::Tool : Qt::Window;
    if (design.borderStyle != BorderStyle::FixedToolWindow)
        flags |= Qt::WindowSystemMenuHint;
    if (design.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (design.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

Qt::Alignment toQt(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left: return Qt::AlignLeft | Qt::AlignTop;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Centre: return Qt::AlignHCenter | Qt::AlignTop;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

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

QtForm::QtForm(const FormDesign& design, FormEvents& events, Program& program)
    : QWidget(nullptr, frameFlags(design)), m_design(design), m_events(events), m_program(program)
{
    setWindowTitle(toQString(design.caption));
    if (design.icon != Picture::None)
        setWindowIcon(iconOf(design.icon));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const QSize clientSize(pixels(design.clientWidth), pixels(design.clientHeight));
    m_canvas = new FormCanvas(this, clientSize, toQColor(design.foreColor, palette()), toQFont(design.font));
    setBackground(m_canvas, toQColor(design.backColor, palette()));
    layout->addWidget(m_canvas);

    buildControls();
    if (!design.menu.empty())
        buildMenu();
    setTabOrder();
}

void QtForm::buildControls()
{
    for (const ControlDesign& design : m_design.controls) {
        Control control;
        switch (design.kind) {
        case ControlKind::CommandButton: {
            auto* button = new GraphicalButton(m_canvas, design.backColor, toQString(design.accessibleName));
            button->setCaption(design.caption);
            button->setFont(toQFont(design.font));
            QObject::connect(button, &QAbstractButton::clicked, this,
                             [this, id = design.id, index = design.index] { m_events.click(id, index); });
            control.widget = button;
            control.button = button;
            break;
        }
        case ControlKind::Label: {
            auto* label = new TextLabel(m_canvas);
            label->setCaption(design.caption);
            label->setFont(toQFont(design.font));
            label->setAlignment(toQt(design.alignment));
            label->setWordWrap(true);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, toQColor(design.foreColor, palette));
            label->setPalette(palette);
            setBackground(label, toQColor(design.backColor, label->palette()));
            control.widget = label;
            control.label = label;
            break;
        }
        case ControlKind::Image: {
            auto* image = new PictureImage(m_canvas, pictureOf(design.picture), design.stretch);
            control.widget = image;
            control.image = image;
            break;
        }
        case ControlKind::Line: {
            // A horizontal or vertical rule one pixel wide; like a drawn line, it
            // stops short of its end point.
            auto* line = new LineShape(m_canvas, toQColor(design.foreColor, palette()));
            const int x1 = pixels(design.left);
            const int y1 = pixels(design.top);
            const int x2 = pixels(design.width);
            const int y2 = pixels(design.height);
            line->setGeometry(std::min(x1, x2), std::min(y1, y2), std::max(1, std::abs(x2 - x1)),
                              std::max(1, std::abs(y2 - y1)));
            control.widget = line;
            break;
        }
        }
        if (design.kind != ControlKind::Line)
            control.widget->setGeometry(pixelRect(design));
        if (!design.accessibleName.empty() && design.kind != ControlKind::CommandButton)
            control.widget->setAccessibleName(toQString(design.accessibleName));
        control.widget->setVisible(design.visible);
        m_controls.push_back(control);
    }
}

void QtForm::buildMenu()
{
    auto* bar = new QMenuBar(this);
    QMenu* current = nullptr;
    for (const MenuDesign& item : m_design.menu) {
        QAction* action = nullptr;
        if (item.level == 0 || current == nullptr) {
            current = bar->addMenu(toQString(item.caption));
            action = current->menuAction();
        } else {
            action = current->addAction(toQString(item.caption));
            QObject::connect(action, &QAction::triggered, this, [this, id = item.id] { m_events.click(id, NotInArray); });
        }
        if (item.shortcut == Shortcut::CtrlN)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        m_menu.push_back({item.id, action});
    }
    layout()->setMenuBar(bar);
}

void QtForm::setTabOrder()
{
    std::vector<std::pair<int, QWidget*>> stops;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const ControlDesign& design = m_design.controls[i];
        if (design.kind == ControlKind::CommandButton && design.tabIndex >= 0)
            stops.emplace_back(design.tabIndex, m_controls[i].widget);
    }
    std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
    if (!stops.empty())
        stops.front().second->setFocus(Qt::OtherFocusReason);
}

const QtForm::Control& QtForm::control(ControlId id, std::int16_t index) const
{
    return m_controls[recordOf(m_design, id, index)];
}

CommandButton& QtForm::button(ControlId id, std::int16_t index)
{
    CommandButton* button = control(id, index).button;
    if (!button)
        throw std::logic_error("the control is not a command button");
    return *button;
}

Label& QtForm::label(ControlId id)
{
    Label* label = control(id, NotInArray).label;
    if (!label)
        throw std::logic_error("the control is not a label");
    return *label;
}

Image& QtForm::image(ControlId id)
{
    Image* image = control(id, NotInArray).image;
    if (!image)
        throw std::logic_error("the control is not an image");
    return *image;
}

QWidget* QtForm::widget(ControlId id, std::int16_t index) const
{
    return control(id, index).widget;
}

QAction* QtForm::action(ControlId id) const
{
    const auto found = std::find_if(m_menu.begin(), m_menu.end(), [&](const MenuItem& m) { return m.id == id; });
    return found == m_menu.end() ? nullptr : found->action;
}

void QtForm::setVisible(bool visible)
{
    if (visible && !m_shownBefore) {
        m_shownBefore = true;
        if (m_design.centreOnScreen) {
            adjustSize();
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
        }
    }
    const bool wasVisible = isVisible();
    QWidget::setVisible(visible);
    if (visible && wasVisible) {
        raise();
        activateWindow();
    }
}

void QtForm::print(std::string_view text)
{
    m_canvas->print(text);
}

void QtForm::closeEvent(QCloseEvent* event)
{
    if (m_design.closeBoxHides) {
        event->accept();
        return;
    }
    event->ignore();
    m_program.end();
}

} // namespace vantrel::qt
