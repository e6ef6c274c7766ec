// Every text whole inside its control, at any scale and whichever faces are
// installed: ctest runs this at several QT_SCALE_FACTORs, and once with a
// fontconfig that offers only DejaVu. Also the printed lines' pitch and glyphs
// at the scale, and the board's edges.

#include "ui/qt/qt_runtime.h"
#include "ui/windows/about_window.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <cmath>

using namespace vantrel;
using vantrel::qt::QtForm;
using vantrel::qt::QtRuntime;

namespace {

// Result of one scan: `box` is in image pixels and stays null when nothing matched. `oneLine` is
// still true in that case, so it means something only after the box has been found non-empty.
struct Ink {
    QRect box;
    bool oneLine = true;
};

// The box around the pixels of a text's colour inside `area` of an image, and
// whether its rows make one band (a wrapped text makes two).
template <typename IsText>
Ink inkIn(const QImage& image, QRect area, IsText isText)
{
    Ink ink;
    int lastRow = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool row = false;
        for (int x = area.left(); x <= area.right(); ++x)
            if (isText(image.pixelColor(x, y))) {
                // Uniting a null QRect with another gives the other, so the first matching pixel
                // starts the box without a special case.
                ink.box |= QRect(x, y, 1, 1);
                row = true;
            }
        if (row) {
            // A row counts as empty only if no pixel across the whole area matches. Ink on rows 3
            // and 4 and then on 7 gives 7 > 5, so two bands.
            if (lastRow >= 0 && y > lastRow + 1)
                ink.oneLine = false;
            lastRow = y;
        }
    }
    return ink;
}

bool near(QColor a, QColor b)
{
    // The three channel differences are summed, which lets in the softened pixels at glyph edges.
    // Against a black pen, grey 39,39,39 sums to 117 and matches, while 40,40,40 sums to 120 and
    // does not.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 120;
}

QRect scaled(QRect r, qreal ratio)
{
    // Widget geometry is in logical units but images are read in device pixels. At a ratio of 1.5
    // a left of 13 becomes 19 and a width of 45 becomes 67, both rounded down.
    return {static_cast<int>(std::floor(r.left() * ratio)), static_cast<int>(std::floor(r.top() * ratio)),
            static_cast<int>(std::floor(r.width() * ratio)), static_cast<int>(std::floor(r.height() * ratio))};
}

} // namespace

// All the tests share one finished game with its About window open, set up once and not reset
// between them. They only measure it, so a test added here must not play on or close a window.
class TextFitTest : public QObject {
    Q_OBJECT

private:
    // Declared before the main window, which is constructed with it and, as members go in reverse
    // order, destroyed before it.
    QtRuntime m_runtime;
    MainWindow m_mainWindow{m_runtime};
    QtForm* m_main = nullptr;
    QtForm* m_about = nullptr;

    QWidget* mainWidget(ControlId id, std::int16_t index = NotInArray) const { return m_main->widget(id, index); }

    // A label's text: the colour of its pen, whole inside the label, on one line.
    void checkLabel(QWidget* label, const char* what)
    {
        const QImage shot = label->grab().toImage();
        const QColor pen = label->palette().color(QPalette::WindowText);
        const Ink ink = inkIn(shot, shot.rect(), [&](QColor c) { return near(c, pen); });
        // QVERIFY2 returns from this helper only, so after a failure the calling test still goes
        // on to its next control.
        QVERIFY2(!ink.box.isEmpty(), what);
        // Ink on the outermost pixels could be the rest of a glyph that was cut there, so a clear
        // margin of one pixel is required on every side.
        QVERIFY2(shot.rect().adjusted(1, 1, -1, -1).contains(ink.box),
                 qPrintable(QStringLiteral("%1 is cut off: ink %2,%3 %4x%5 in %6x%7")
                                .arg(QLatin1String(what))
                                .arg(ink.box.x())
                                .arg(ink.box.y())
                                .arg(ink.box.width())
                                .arg(ink.box.height())
                                .arg(shot.width())
                                .arg(shot.height())));
        QVERIFY2(ink.oneLine, qPrintable(QStringLiteral("%1 wraps").arg(QLatin1String(what))));
    }

    // A button's caption: dark pixels inside its raised edge, not touching it.
    void checkButton(QWidget* button, const char* what)
    {
        // A focused button may draw a focus frame inside its edge, which would be taken for part
        // of the caption.
        button->clearFocus();
        const QImage shot = button->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        // The edge is two logical pixels, rounded up so that none of it is scanned: at a ratio of
        // 1.25 that is 2.5, so 3.
        const int edge = static_cast<int>(std::ceil(2 * ratio));
        const QRect inside = shot.rect().adjusted(edge, edge, -edge, -edge);
        // QColor's value is the largest of the three channels, so a pixel counts as ink only if
        // red, green and blue are all below 110.
        const Ink ink = inkIn(shot, inside, [](QColor c) { return c.value() < 110; });
        QVERIFY2(!ink.box.isEmpty(), what);
        QVERIFY2(inside.adjusted(1, 1, -1, -1).contains(ink.box),
                 qPrintable(QStringLiteral("%1 runs into the button's edge").arg(QLatin1String(what))));
        QVERIFY2(ink.oneLine, qPrintable(QStringLiteral("%1 wraps").arg(QLatin1String(what))));
    }

    // The box of the ink printed on line `line` (from 0) of the About window.
    QRect printedLine(int line) const
    {
        const QImage& backing = m_about->canvas()->backing();
        const qreal ratio = backing.devicePixelRatio();
        const int pitch = m_about->canvas()->linePitch();
        const QRect band = scaled(QRect(0, line * pitch, backing.width(), pitch), ratio).intersected(backing.rect());
        // A fully transparent pixel can read as black, so alpha is tested as well as darkness.
        return inkIn(backing, band, [](QColor c) { return c.alpha() > 128 && c.value() < 100; }).box;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_main = m_runtime.formOf(m_mainWindow);
        m_main->setVisible(true);
        // X takes 0, 1 and 2 and O takes 3 and 4, so the fifth click completes the top row. That
        // fills the result label and leaves cell 0 locked with its X, as later tests need.
        for (const std::int16_t cell :
             {std::int16_t{0}, std::int16_t{3}, std::int16_t{1}, std::int16_t{4}, std::int16_t{2}})
            qobject_cast<QAbstractButton*>(mainWidget(main_window::cells, cell))->click();
        m_mainWindow.showAbout();
        m_about = m_runtime.formOf(*m_mainWindow.aboutWindow());
        // If this fails in initTestCase, Qt Test runs none of the test functions.
        QVERIFY(QTest::qWaitForWindowExposed(m_about->topLevel()));
    }

    void textsLieWholeInsideTheirControls()
    {
        checkLabel(mainWidget(main_window::turnLabel), "the turn label");
        checkLabel(mainWidget(main_window::resultLabel), "\"Player-1 Winner!\"");
        checkLabel(m_about->widget(about_window::webAddressLabel), "the web address");
        checkButton(mainWidget(main_window::newGameButton), "\"New Game\"");
        checkButton(mainWidget(main_window::cells, 0), "the X on a locked cell");
        checkButton(m_about->widget(about_window::okButton), "\"OK\"");
    }

    void printedLinesKeepOutOfTheControlsBesideThem()
    {
        const qreal ratio = m_about->canvas()->backing().devicePixelRatio();
        const int photograph = static_cast<int>(m_about->widget(about_window::photograph)->x() * ratio);
        const int ok = static_cast<int>(m_about->widget(about_window::okButton)->x() * ratio);
        // Lines count from 0 here, and the failure message adds 1.
        for (const int line : {13, 14}) {
            const QRect ink = printedLine(line);
            QVERIFY(!ink.isEmpty());
            QVERIFY2(ink.right() < photograph,
                     qPrintable(QStringLiteral("line %1 runs into the photograph").arg(line + 1)));
        }
        QVERIFY2(printedLine(18).right() < ok, "the last line runs into the OK button");
    }

    // At a scale other than 1 the lines keep the design's pitch, scaled, and
    // their glyphs grow with it: a bitmap face would keep small glyphs spread apart.
    void printedLinesFollowTheScale()
    {
        const qreal ratio = m_about->canvas()->backing().devicePixelRatio();
        QCOMPARE(ratio, m_about->topLevel()->devicePixelRatioF());
        const double pitch = m_about->canvas()->linePitch() * ratio;
        QCOMPARE(m_about->canvas()->linePitch(), 13);
        const QRect player1 = printedLine(5);
        const QRect player2 = printedLine(6);
        QVERIFY(!player1.isEmpty() && !player2.isEmpty());
        // Tops are whole pixels but the scaled pitch need not be: 13 at 1.25 is 16.25, so a
        // distance of 16 or 17 passes.
        QVERIFY2(
            std::abs(player2.top() - player1.top() - pitch) <= 1.0,
            qPrintable(QStringLiteral("lines %1 pixels apart at %2x").arg(player2.top() - player1.top()).arg(ratio)));
        const QRect hello = printedLine(1);
        QVERIFY2(hello.height() >= 0.5 * pitch,
                 qPrintable(QStringLiteral("glyphs %1 pixels high at a pitch of %2").arg(hello.height()).arg(pitch)));
    }

    void theBoardKeepsItsEdges()
    {
        const QImage shot = m_main->canvas()->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const auto cellRect = [&](int cell) {
            QWidget* button = mainWidget(main_window::cells, static_cast<std::int16_t>(cell));
            return scaled(button->geometry(), ratio);
        };
        // Only the outer sides of the board are checked: the tops of cells 0 to 2 and the bottoms
        // of 6 to 8, then the left and right columns. Two pixels or more are left out at each end,
        // where the edges of neighbouring sides meet.
        for (int column = 0; column < 3; ++column) {
            const QRect top = cellRect(column);
            const QRect bottom = cellRect(6 + column);
            for (int x = top.left() + 2; x < top.right() - 2; ++x) {
                QCOMPARE(shot.pixelColor(x, top.top()), QColor(Qt::white));
                QCOMPARE(shot.pixelColor(x, bottom.bottom()), QColor(Qt::black));
            }
        }
        for (int row = 0; row < 3; ++row) {
            const QRect left = cellRect(3 * row);
            const QRect right = cellRect(3 * row + 2);
            for (int y = left.top() + 2; y < left.bottom() - 2; ++y) {
                QCOMPARE(shot.pixelColor(left.left(), y), QColor(Qt::white));
                QCOMPARE(shot.pixelColor(right.right(), y), QColor(Qt::black));
            }
        }
    }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
