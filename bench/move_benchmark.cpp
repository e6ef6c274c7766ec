// The cost of one move, in process: a click on an empty cell until the window
// has painted what changed. Run it with -median N for the median of N passes.

#include "ui/qt/qt_runtime.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <array>
#include <functional>
#include <memory>
#include <vector>

using namespace vantrel;

namespace {

// Counts the paint events a widget gets, to be sure the timed part painted it.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override { m_widget->removeEventFilter(this); }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    QWidget* m_widget;
    int m_paints = 0;
};

struct Game {
    Game() : mainWindow(runtime), form(*runtime.formOf(mainWindow)), window(*form.topLevel()) { form.setVisible(true); }

    QAbstractButton* cell(int i) const
    {
        return static_cast<QAbstractButton*>(form.widget(main_window::cells, static_cast<std::int16_t>(i)));
    }

    qt::QtRuntime runtime;
    MainWindow mainWindow;
    qt::QtForm& form;
    QWidget& window;
};

} // namespace

// A drawn game: nine moves, none of which ends the game before the last.
constexpr std::array<int, 9> DrawnGame{0, 1, 2, 4, 3, 5, 7, 6, 8};

class MoveBenchmark : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_game = std::make_unique<Game>();
        QVERIFY(QTest::qWaitForWindowExposed(&m_game->window));
    }

    // What the event loop does after a click: paints the parts that changed.
    void move()
    {
        play([this] { QCoreApplication::sendPostedEvents(&m_game->window, QEvent::UpdateRequest); });
    }

    // The most it can cost: after each click the whole window is painted anew.
    void moveWithWholeWindowRepaint()
    {
        play([this] { m_game->window.repaint(); });
    }

    void cleanupTestCase() { m_game.reset(); }

private:
    // Each iteration is one move of a drawn game; the move after the last one
    // starts with a new game, so every click lands on an empty cell.
    void play(const std::function<void()>& paint)
    {
        m_game->mainWindow.newGame();
        QCoreApplication::sendPostedEvents();
        m_game->window.repaint();
        std::vector<std::unique_ptr<PaintCounter>> counters;
        for (int i = 0; i < 9; ++i)
            counters.push_back(std::make_unique<PaintCounter>(m_game->cell(i)));

        std::size_t next = 0;
        int clicks = 0;
        int marks = 0;
        QBENCHMARK
        {
            if (next == DrawnGame.size()) {
                m_game->mainWindow.newGame();
                next = 0;
            }
            QAbstractButton* cell = m_game->cell(DrawnGame[next++]);
            QTest::mouseClick(cell, Qt::LeftButton);
            paint();
            ++clicks;
            marks += cell->text().isEmpty() ? 0 : 1;
        }
        QCOMPARE(marks, clicks);
        int paints = 0;
        for (const auto& counter : counters)
            paints += counter->paints();
        QVERIFY2(paints >= clicks, "a clicked cell was not painted while timed");
    }

    std::unique_ptr<Game> m_game;
};

QTEST_MAIN(MoveBenchmark)
#include "move_benchmark.moc"
