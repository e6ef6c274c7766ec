#include "ui/qt/qt_form.h"

#include "ui/form_runtime.h"
#include "ui/qt/colours.h"
#include "ui/qt/fonts.h"
#include "ui/qt/pictures.h"
#include "ui/qt/pixels.h"
#include "ui/qt/text.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace vantrel::qt {

namespace {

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

// The window's top-level widget; its close box asks the form what to do.
class TopLevelWidget final : public QWidget {
public:
    TopLevelWidget(const FormDesign& design, QtForm& form) : QWidget(nullptr, frameFlags(design)), m_form(form) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (m_form.closeBox())
            event->accept();
        else
            event->ignore();
    }

private:
    QtForm& m_form;
};

} // namespace

QtForm::QtForm(const FormDesign& design, FormEvents& events, Program& program)
    : FormWindow(design, events), m_program(program), m_window(std::make_unique<TopLevelWidget>(design, *this))
{
    m_window->setWindowTitle(toQString(design.caption));
    if (design.icon != Picture::None)
        m_window->setWindowIcon(iconOf(design.icon));

    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const QSize clientSize(pixels(design.clientWidth), pixels(design.clientHeight));
    const QPalette palette = m_window->palette();
    m_canvas = new FormCanvas(m_window.get(), clientSize, toQColor(design.foreColor, palette), toQFont(design.font));
    QPalette background = m_canvas->palette();
    background.setColor(QPalette::Window, toQColor(design.backColor, palette));
    m_canvas->setPalette(background);
    m_canvas->setAutoFillBackground(true);
    layout->addWidget(m_canvas);

    buildControls(*this);
    if (!design.menu.empty())
        buildMenu();
    setTabOrder();
}

QtForm::~QtForm() = default;

CommandButton& QtForm::makeButton(const ControlDesign& design)
{
    auto& button = static_cast<QtButton&>(*m_controls.emplace_back(std::make_unique<QtButton>(m_canvas, design)));
    QObject::connect(button.button(), &QAbstractButton::clicked, m_window.get(),
                     [this, id = design.id, index = design.index] { events().click(id, index); });
    return button;
}

Label& QtForm::makeLabel(const ControlDesign& design)
{
    return static_cast<QtLabel&>(*m_controls.emplace_back(std::make_unique<QtLabel>(m_canvas, design)));
}

Image& QtForm::makeImage(const ControlDesign& design)
{
    return static_cast<QtImage&>(*m_controls.emplace_back(std::make_unique<QtImage>(m_canvas, design)));
}

void QtForm::makeLine(const ControlDesign& design)
{
    m_controls.emplace_back(std::make_unique<QtLine>(m_canvas, design));
}

void QtForm::buildMenu()
{
    auto* bar = new QMenuBar(m_window.get());
    QMenu* current = nullptr;
    for (const MenuDesign& item : design().menu) {
        QAction* action = nullptr;
        if (item.level == 0 || current == nullptr) {
            current = bar->addMenu(toQString(item.caption));
            action = current->menuAction();
        } else {
            action = current->addAction(toQString(item.caption));
            QObject::connect(action, &QAction::triggered, m_window.get(),
                             [this, id = item.id] { events().click(id, NotInArray); });
        }
        if (item.shortcut == Shortcut::CtrlN)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        m_menu.push_back({item.id, action});
    }
    m_window->layout()->setMenuBar(bar);
}

void QtForm::setTabOrder()
{
    std::vector<std::pair<int, QWidget*>> stops;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const ControlDesign& control = design().controls[i];
        if (control.kind == ControlKind::CommandButton && control.tabIndex >= 0)
            stops.emplace_back(control.tabIndex, m_controls[i]->widget());
    }
    std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
    if (!stops.empty())
        stops.front().second->setFocus(Qt::OtherFocusReason);
}

QWidget* QtForm::widget(ControlId id, std::int16_t index) const
{
    return m_controls[recordOf(design(), id, index)]->widget();
}

QAction* QtForm::action(ControlId id) const
{
    const auto found = std::find_if(m_menu.begin(), m_menu.end(), [&](const MenuItem& m) { return m.id == id; });
    return found == m_menu.end() ? nullptr : found->action;
}

void QtForm::showWindow(bool visible)
{
    QWidget& window = *m_window;
    if (visible && !m_shownBefore) {
        m_shownBefore = true;
        if (design().centreOnScreen) {
            window.adjustSize();
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                window.setGeometry(
                    QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), screen->availableGeometry()));
        }
    }
    const bool wasVisible = window.isVisible();
    window.setVisible(visible);
    if (visible && wasVisible) {
        window.raise();
        window.activateWindow();
    }
}

void QtForm::print(std::string_view text)
{
    m_canvas->print(text);
}

bool QtForm::closeBox()
{
    if (design().closeBoxHides)
        return true;
    m_program.end();
    return false;
}

} // namespace vantrel::qt
