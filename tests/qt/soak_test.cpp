// Tens of thousands of random player actions on the real widgets: clicks on any
// cell, enabled or not, and elsewhere, "New Game", Ctrl+N, the menus by their
// actions and their access keys, the About window and its two ways out. After
// each one, what the windows show is checked against a plain model of the game.
//
// VANTREL_SOAK_EVENTS sets how many actions, VANTREL_SEED the seed; a
// failure prints both and the actions that led to it.

#include "tests/support/model.h"
#include "tests/support/seed.h"
#include "ui/qt/qt_runtime.h"
#include "ui/qt/text.h"
#include "ui/windows/about_window.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <array>
#include <optional>

using namespace vantrel;
using vantrel::qt::QtForm;
using vantrel::qt::QtRuntime;

namespace {

// Takes one long random walk through the program and keeps a model in step with it. Session draws
// an action by weight, carries it out on the widgets and makes the matching change in its models;
// check then compares widgets, screen pixels and models and returns the differences as text. One
// Session lasts for the whole run, so a state left wrong by an early action can still surface much
// later. The random draws come from a single seeded generator, so adding or removing a draw
// changes what a given seed plays.
constexpr int DefaultEvents = 20'000;

const QColor Green(12, 240, 15);
const QColor Teal(0, 192, 192);

// The About window as the players know it.
struct AboutModel {
    // Set with the first opening and not cleared again, as closing the window only hides it.
    // Whenever shown is true, this is true as well.
    bool made = false;
    bool shown = false;
};

// An unset variable reads as an empty string, which toUInt refuses. Unset, "abc" and "-5"
// therefore all give nothing and leave the default to the caller, while 0 is a number like others.
std::optional<quint32> environmentNumber(const char* name)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The widget must lie inside the window, since mapTo climbs through its parents.
QRect rectIn(const QWidget* window, const QWidget* widget)
{
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

// Holds the windows under test together with the models they are compared with. Call check after
// each act: it is check that notices the About window and fills in m_aboutForm, which the About
// actions go by.
class Session {
public:
    explicit Session(quint32 seed)
        : m_random(seed), m_mainWindow(m_runtime), m_form(*m_runtime.formOf(m_mainWindow)), m_window(*m_form.topLevel())
    {
        m_form.setVisible(true);
        QApplication::setActiveWindow(&m_window);
        // The union of the nine cells is the part of the window that check grabs from the screen.
        for (int i = 0; i < 9; ++i)
            m_board |= rectIn(&m_window, cell(i));
    }

    QWidget& window() { return m_window; }

    // One random action, as a player would do it.
    void act()
    {
        // The roll runs from 0 to 99 and the limits add up, so the gap between two of them is the
        // share in percent: 70 for cells, 4 for labels, 4 for the New Game button. A roll of 84
        // opens the game menu by its key, and one time in three Escape closes it again.
        const int roll = static_cast<int>(m_random.bounded(100));
        if (roll < 70)
            clickCell(pickCell());
        else if (roll < 74)
            clickElsewhere();
        else if (roll < 78)
            clickNewGame();
        else if (roll < 81)
            pressCtrlN();
        else if (roll < 83)
            triggerMenu(main_window::newGameItem);
        else if (roll < 85)
            openMenuByKey(Qt::Key_G, m_random.bounded(3) == 0 ? Qt::Key_Escape : Qt::Key_N);
        else if (roll < 89)
            triggerMenu(main_window::aboutItem);
        else if (roll < 91)
            openMenuByKey(Qt::Key_O, m_random.bounded(3) == 0 ? Qt::Key_Escape : Qt::Key_A);
        else if (roll < 96)
            clickAboutOk();
        else
            closeAbout();
    }

    // How much of the game the actions reached.
    QString coverage() const
    {
        return QStringLiteral(
                   "%1 games won, %2 drawn, %3 clicks on a locked board, %4 on a taken cell, %5 About windows shown")
            .arg(m_stats.wins)
            .arg(m_stats.draws)
            .arg(m_stats.lockedClicks)
            .arg(m_stats.takenClicks)
            .arg(m_stats.aboutShown);
    }

    // What is wrong with what the windows show, or nothing.
    QString check()
    {
        // All differences are gathered before returning, since several together tell more about
        // the cause than the first alone.
        QStringList wrong;
        auto expect = [&wrong](bool holds, const QString& what) {
            if (!holds)
                wrong.append(what);
        };
        // Comes from the model and not from the buttons, which are what is being checked.
        const bool locked = m_model.over();
        // What reached the screen, once the event loop has painted what changed.
        QCoreApplication::sendPostedEvents();
        // This reads what is on the screen, whereas grabbing the widget would paint it afresh and
        // hide a repaint that was missed.
        const QImage board =
            m_window.screen()
                ->grabWindow(m_window.winId(), m_board.x(), m_board.y(), m_board.width(), m_board.height())
                .toImage();
        const QColor face = cell(0)->palette().color(QPalette::Button);
        for (int i = 0; i < 9; ++i) {
            QAbstractButton* button = cell(i);
            const QString caption = qt::toQString(m_model.caption(i));
            expect(button->text() == caption,
                   QStringLiteral("cell %1 shows \"%2\", not \"%3\"").arg(i).arg(button->text(), caption));
            expect(button->isEnabled() != locked, QStringLiteral("cell %1 is %2")
                                                      .arg(i)
                                                      .arg(locked ? QStringLiteral("enabled after the game ended")
                                                                  : QStringLiteral("locked during a game")));
            // Window coordinates become picture coordinates by taking off the board's corner. Cell
            // 8 lies 64 right of and 64 below cell 0, so its face is read at (70, 70), clear of
            // the edge.
            const QColor shown =
                board.pixelColor(rectIn(&m_window, button).topLeft() - m_board.topLeft() + QPoint(6, 6));
            const QColor wanted = m_model.colour(i) == 'g' ? Green : m_model.colour(i) == 't' ? Teal : face;
            expect(shown == wanted,
                   QStringLiteral("cell %1 is painted %2, not %3").arg(i).arg(shown.name(), wanted.name()));
        }
        const QString turn = qt::toQString(m_model.turnText());
        const QString result = qt::toQString(m_model.resultText());
        expect(label(main_window::turnLabel)->text() == turn,
               QStringLiteral("the turn reads \"%1\", not \"%2\"").arg(label(main_window::turnLabel)->text(), turn));
        expect(
            label(main_window::resultLabel)->text() == result,
            QStringLiteral("the result reads \"%1\", not \"%2\"").arg(label(main_window::resultLabel)->text(), result));
        const bool smileys = m_model.smileys();
        // Both smileys must agree with the model, so one of them alone is reported.
        for (const ControlId image : {main_window::leftSmiley, main_window::rightSmiley})
            expect(m_form.widget(image)->isVisible() == smileys,
                   QStringLiteral("a smiley is %1")
                       .arg(smileys ? QStringLiteral("missing after a win") : QStringLiteral("shown without a win")));
        // Each action has to leave the menus closed, whether an item was chosen or Escape was
        // pressed.
        expect(QApplication::activePopupWidget() == nullptr, QStringLiteral("a menu stayed open"));

        AboutWindow* about = m_mainWindow.aboutWindow();
        // The window is made on first use, so it must be absent until the model has seen it opened
        // and present ever after.
        expect((about != nullptr) == m_aboutModel.made,
               QStringLiteral("the About window exists too soon or not at all"));
        if (about) {
            QtForm* aboutForm = m_runtime.formOf(*about);
            const qsizetype widgets = QApplication::allWidgets().size();
            // The first check that finds the window records its form, its printed text and the
            // number of widgets. Later checks compare with these, so the baseline must not be
            // taken again.
            if (!m_aboutForm) {
                m_aboutForm = aboutForm;
                m_aboutText = aboutForm->canvas()->backing();
                m_widgets = widgets;
                expect(!m_aboutText.isNull(), QStringLiteral("the About window printed nothing"));
            }
            // Once both windows exist, nothing the players do should make widgets.
            expect(widgets == m_widgets,
                   QStringLiteral("%1 widgets, not the %2 of both windows").arg(widgets).arg(m_widgets));
            expect(aboutForm == m_aboutForm, QStringLiteral("a second About window was made"));
            expect(aboutForm->topLevel()->isVisible() == m_aboutModel.shown,
                   QStringLiteral("the About window is %1")
                       .arg(m_aboutModel.shown ? QStringLiteral("hidden") : QStringLiteral("shown")));
            // Images compare by content, so the text may be drawn again as long as its pixels stay
            // the same.
            expect(aboutForm->canvas()->backing() == m_aboutText, QStringLiteral("the About window's text changed"));
        }
        return wrong.join(QStringLiteral("; "));
    }

    QString actions() const { return m_actions.join(u' '); }

private:
    QAbstractButton* cell(int i) const
    {
        return qobject_cast<QAbstractButton*>(m_form.widget(main_window::cells, static_cast<std::int16_t>(i)));
    }
    QLabel* label(ControlId id) const { return qobject_cast<QLabel*>(m_form.widget(id)); }

    // A click at a random point inside the widget, through its window as the mouse gives it.
    void clickInside(QWidget* window, QWidget* widget, int margin)
    {
        // With a margin of 1 a cell 33 wide leaves 31 columns, offsets 1 to 31, which leaves out
        // the shared edges at 0 and 32. The margin must leave some width and height.
        const QRect r = rectIn(window, widget).adjusted(margin, margin, -margin, -margin);
        const QPoint at(r.left() + static_cast<int>(m_random.bounded(r.width())),
                        r.top() + static_cast<int>(m_random.bounded(r.height())));
        // The event goes to the native window and Qt finds the widget under the point, so a locked
        // or covered cell is treated as under a real mouse. The handle exists only once the window
        // has been created.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Any cell half the time, taken or locked as it may be; else an empty one,
    // so that games run on to their end.
    int pickCell()
    {
        const int any = static_cast<int>(m_random.bounded(9));
        // The draw comes first in the condition, so it is made whether or not the game is over.
        if (m_random.bounded(2) == 0 || m_model.over())
            return any;
        // Searches onwards from the drawn cell and wraps around: from 4, with 4 and 5 taken, it
        // finds 6; from 8, if that is taken, it goes on with 0.
        for (int step = 0; step < 9; ++step)
            if (m_model.mark((any + step) % 9) == 0)
                return (any + step) % 9;
        return any;
    }

    void clickCell(int i)
    {
        // Logged before the click, because the click itself may lock the board and change what the
        // entry says.
        m_actions.append(
            QStringLiteral("cell%1%2").arg(i).arg(cell(i)->isEnabled() ? QString() : QStringLiteral("(locked)")));
        // Neighbouring cells share their edge pixel: aim inside it.
        clickInside(&m_window, cell(i), 1);
        // The model has not seen the click yet, so the counts below go by the state the player
        // clicked on. Moving the model's click up would count every good move as one on a taken
        // cell or a locked board.
        const bool wasOver = m_model.over();
        m_stats.lockedClicks += wasOver ? 1 : 0;
        m_stats.takenClicks += !wasOver && m_model.mark(i) != 0 ? 1 : 0;
        m_model.click(i);
        // Counted only when this click ends the game, so further clicks on the locked board do not
        // count it again. An ended game with winner 0 is a draw.
        if (!wasOver && m_model.over())
            ++(m_model.winner() != 0 ? m_stats.wins : m_stats.draws);
    }

    void clickElsewhere()
    {
        m_actions.append(QStringLiteral("label"));
        // No model changes here, so check fails if a click on a label has an effect.
        const ControlId target = m_random.bounded(2) == 0 ? main_window::turnLabel : main_window::resultLabel;
        clickInside(&m_window, m_form.widget(target), 0);
    }

    void clickNewGame()
    {
        m_actions.append(QStringLiteral("NewGame"));
        clickInside(&m_window, m_form.widget(main_window::newGameButton), 1);
        // Applies in the middle of a game too, not only after its end.
        m_model.newGame();
    }

    // Keys go to the main window, which the player brings to the front first.
    void pressCtrlN()
    {
        m_actions.append(QStringLiteral("Ctrl+N"));
        QApplication::setActiveWindow(&m_window);
        QTest::keyClick(&m_window, Qt::Key_N, Qt::ControlModifier);
        m_model.newGame();
    }

    void triggerMenu(ControlId item)
    {
        m_actions.append(item == main_window::newGameItem ? QStringLiteral("menu:NewGame")
                                                          : QStringLiteral("menu:About"));
        // Runs the item without opening its menu; openMenuByKey covers the way through the popup.
        m_form.action(item)->trigger();
        apply(item);
    }

    void openMenuByKey(Qt::Key accessKey, Qt::Key then)
    {
        const bool game = accessKey == Qt::Key_G;
        m_actions.append(QStringLiteral("Alt+%1,%2")
                             .arg(game ? QStringLiteral("G") : QStringLiteral("O"), then == Qt::Key_Escape
                                                                                        ? QStringLiteral("Esc")
                                                                                    : game ? QStringLiteral("N")
                                                                                           : QStringLiteral("A")));
        QApplication::setActiveWindow(&m_window);
        QTest::keyClick(&m_window, accessKey, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        // A missing or wrong menu leaves the models as they were and a note in the log. A wrong
        // popup stays open, and check reports it.
        if (!popup || popup != m_form.action(game ? main_window::gameMenu : main_window::otherMenu)->menu()) {
            m_actions.append(QStringLiteral("(no menu opened)"));
            return;
        }
        QTest::keyClick(popup, then);
        // Escape only closes the menu, so the models must not change.
        if (then != Qt::Key_Escape)
            apply(game ? main_window::newGameItem : main_window::aboutItem);
    }

    void apply(ControlId item)
    {
        if (item == main_window::newGameItem)
            m_model.newGame();
        else {
            // Items other than New Game are taken for About. Choosing it while the window is
            // already shown changes nothing here but is still counted.
            m_aboutModel.made = m_aboutModel.shown = true;
            ++m_stats.aboutShown;
        }
    }

    void clickAboutOk()
    {
        // With no OK button to reach, the action opens the window instead, so the draw is not
        // wasted.
        if (!m_aboutForm || !m_aboutForm->topLevel()->isVisible()) {
            triggerMenu(main_window::aboutItem);
            return;
        }
        m_actions.append(QStringLiteral("OK"));
        clickInside(m_aboutForm->topLevel(), m_aboutForm->widget(about_window::okButton), 1);
        m_aboutModel.shown = false;
    }

    void closeAbout()
    {
        if (!m_aboutForm) {
            triggerMenu(main_window::aboutItem);
            return;
        }
        m_actions.append(QStringLiteral("close-box"));
        // The window may be hidden already. The model then stays at not shown, and check expects
        // the same of the window.
        m_aboutForm->topLevel()->close();
        m_aboutModel.shown = false;
    }

    QRandomGenerator m_random;
    // Declared before the main window, which is made with it and must be destroyed first.
    QtRuntime m_runtime;
    MainWindow m_mainWindow;
    QtForm& m_form;
    QWidget& m_window;
    QRect m_board;
    testing::Model m_model;
    AboutModel m_aboutModel;
    // Not owned. It stays null until check has seen the About window, even if the model already
    // has it as made.
    QtForm* m_aboutForm = nullptr;
    QImage m_aboutText;
    qsizetype m_widgets = 0;
    // Grows by at least one entry per action and is kept whole, since a failure may depend on
    // moves made long before.
    QStringList m_actions;
    struct {
        int wins = 0;
        int draws = 0;
        int lockedClicks = 0;
        int takenClicks = 0;
        int aboutShown = 0;
    } m_stats;
};

// The offscreen platform says, for each menu and each raise of a window, that it
// cannot do what only a real screen does; those notes say nothing of the game.
QtMessageHandler previousHandler = nullptr;

// Only messages with exactly these texts are dropped; others go on to the handler that was in
// place before. It must be installed through initTestCase, which sets previousHandler.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1StringView("This plugin does not support raise()") ||
        message == QLatin1StringView("This plugin does not support grabbing the keyboard"))
        return;
    previousHandler(type, context, message);
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The call returns the handler it replaces, needed both for passing messages on and for
    // putting it back at the end.
    void initTestCase() { previousHandler = qInstallMessageHandler(quietPlatformNotes); }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void randomActionsKeepWhatThePlayersSeeConsistent()
    {
        const quint32 seed = testing::testSeed();
        const auto events = static_cast<int>(environmentNumber("VANTREL_SOAK_EVENTS").value_or(DefaultEvents));
        // Printed before the first action, so the seed is known even if the process crashes on the
        // way.
        qInfo("%d random actions; VANTREL_SEED=%u repeats them", events, seed);

        Session session(seed);
        // The clicks need the native window and check reads the screen, so neither may start
        // before the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&session.window()));
        // Round 0 checks the starting state without acting, so 20,000 actions mean 20,001 checks,
        // and a count of 0 still checks the start.
        for (int i = 0; i <= events; ++i) {
            if (i > 0)
                session.act();
            // Stops at the first difference, because from there on the model and the windows would
            // no longer be in step.
            if (const QString wrong = session.check(); !wrong.isEmpty())
                QFAIL(qPrintable(QStringLiteral("after action %1 of seed %2: %3\nthe actions: %4")
                                     .arg(i)
                                     .arg(seed)
                                     .arg(wrong, session.actions())));
        }
        qInfo("%s", qPrintable(session.coverage()));
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
