#include "ui/qt/qt_form.h"

#include "ui/forms/form_runtime.h"
#include "ui/qt/colours.h"
#include "ui/qt/form_frame.h"
#include "ui/qt/pictures.h"
#include "ui/qt/pixels.h"
#include "ui/qt/text.h"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace vantrel::qt {

QtForm::QtForm(const FormDesign& design, FormEvents& events, Program& program, FailureSink onFailure,
               const QtForm* owner)
    : FormWindow(design, events), m_program(program), m_onFailure(std::move(onFailure)), m_owner(owner),
      m_window(std::make_unique<FormFrame>(design, [this] { return closeBox(); })),
      m_place(static_cast<FormFrame&>(*m_window))
{
    m_window->setWindowTitle(toQString(FormWindow::design().caption));
    if (design.icon != Picture::None)
        m_window->setWindowIcon(iconOf(design.icon));

    QWidget* body = static_cast<FormFrame&>(*m_window).body();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const QSize clientSize(pixels(design.clientWidth), pixels(design.clientHeight));
    const QPalette palette = m_window->palette();
    m_canvas = new FormCanvas(body, clientSize, toQColor(design.foreColor, palette), design.font);
    QPalette background = m_canvas->palette();
    background.setColor(QPalette::Window, toQColor(design.backColor, palette));
    m_canvas->setPalette(background);
    m_canvas->setAutoFillBackground(true);
    layout->addWidget(m_canvas);
    m_announcer = std::make_unique<Announcer>(m_canvas);

    buildControls(*this);
    if (!design.menu.empty())
        buildMenu();
    bindKeys();
    setTabOrder();
}

QtForm::~QtForm() = default;

CommandButton& QtForm::makeButton(const ControlDesign& design)
{
    auto& button = static_cast<QtButton&>(*m_controls.emplace_back(std::make_unique<QtButton>(m_canvas, design, *m_announcer)));
    QObject::connect(button.button(), &QAbstractButton::clicked, m_window.get(),
                     [this, id = design.id, index = design.index] { deliver(id, index); });
    return button;
}

Label& QtForm::makeLabel(const ControlDesign& design)
{
    return static_cast<QtLabel&>(*m_controls.emplace_back(std::make_unique<QtLabel>(m_canvas, design, *m_announcer)));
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
    QWidget* body = m_canvas->parentWidget();
    auto* bar = new QMenuBar(body);
    QMenu* current = nullptr;
    for (const MenuDesign& item : design().menu) {
        QAction* action = nullptr;
        if (item.level == 0 || current == nullptr) {
            current = bar->addMenu(toQString(item.caption));
            action = current->menuAction();
        } else {
            action = current->addAction(toQString(item.caption));
            QObject::connect(action, &QAction::triggered, m_window.get(),
                             [this, id = item.id] { deliver(id, NotInArray); });
        }
        if (item.shortcut == Shortcut::CtrlN)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        m_menu.push_back({item.id, action});
    }
    body->layout()->setMenuBar(bar);
}

namespace {

QKeySequence keySequence(Shortcut shortcut)
{
    switch (shortcut) {
    case Shortcut::None: break;
    case Shortcut::CtrlN: return QKeySequence(Qt::CTRL | Qt::Key_N);
    case Shortcut::CtrlZ: return QKeySequence(Qt::CTRL | Qt::Key_Z);
    case Shortcut::CtrlShiftZ: return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    case Shortcut::CtrlY: return QKeySequence(Qt::CTRL | Qt::Key_Y);
    }
    return {};
}

} // namespace

void QtForm::bindKeys()
{
    for (const KeyDesign& key : design().keys) {
        auto* shortcut = new QShortcut(keySequence(key.shortcut), m_window.get());
        QObject::connect(shortcut, &QShortcut::activated, m_window.get(),
                         [this, id = key.id] { deliver(id, NotInArray); });
    }
}

void QtForm::clickAfter(int milliseconds, ControlId id)
{
    auto found = std::find_if(m_timers.begin(), m_timers.end(), [&](const auto& timer) { return timer.first == id; });
    if (found == m_timers.end()) {
        auto* timer = new QTimer(m_window.get());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, m_window.get(), [this, id] { deliver(id, NotInArray); });
        found = m_timers.insert(m_timers.end(), {id, timer});
    }
    found->second->start(milliseconds);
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
    if (!stops.empty()) {
        m_firstTabStop = stops.front().second;
        m_firstTabStop->setFocus(Qt::OtherFocusReason);
    }
}

void QtForm::deliver(ControlId id, std::int16_t index)
{
    try {
        m_announcer->beginEvent();
        events().click(id, index);
        m_announcer->endEvent();
    } catch (...) {
        const ControlDesign* control = nullptr;
        for (const ControlDesign& record : design().controls)
            if (record.id == id && record.index == index)
                control = &record;
        const MenuDesign* item = nullptr;
        for (const MenuDesign& record : design().menu)
            if (record.id == id)
                item = &record;
        std::string what = "the click on ";
        if (control)
            what += std::string(control->name) + (index == NotInArray ? "" : "(" + std::to_string(index) + ")");
        else if (item)
            what += std::string(item->name);
        else
            what += "control " + std::to_string(id);
        what += " of " + std::string(design().name);
        m_onFailure(std::move(what), std::current_exception());
    }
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
    auto& window = static_cast<FormFrame&>(*m_window);
    if (!visible) {
        m_place.remember();
        window.hide();
        return;
    }
    if (!m_shownBefore) {
        m_shownBefore = true;
        window.adjustSize();
        if (m_owner) {
            window.winId();
            window.windowHandle()->setTransientParent(m_owner->topLevel()->windowHandle());
        }
        if (design().centreOnScreen)
            m_place.centre();
    } else {
        m_place.restore();
    }
    if (window.isMinimized())
        window.showNormal();
    else if (window.isVisible() && FormFrame::drawsOwnTitleBar())
        // The compositor may have minimised it without telling; shown anew it comes back.
        window.hide();
    window.show();
    window.raise();
    window.activateWindow();
    if (m_firstTabStop && !window.focusWidget())
        m_firstTabStop->setFocus(Qt::ActiveWindowFocusReason);
}

void QtForm::setCaption(std::string_view caption)
{
    m_window->setWindowTitle(toQString(caption));
    // A title bar of the window's own paints the title too.
    m_window->update();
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
