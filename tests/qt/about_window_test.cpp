// The About window on real Qt widgets: its frame, its lifecycle and what it shows.

#include "ui/qt/qt_runtime.h"
#include "ui/windows/about_window.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTest>

using namespace vantrel;
using vantrel::qt::QtForm;
using vantrel::qt::QtRuntime;

namespace {

// The alpha test matters because a fully transparent pixel can have a value of 0 and would
// otherwise count as dark.
bool isText(QColor c)
{
    return c.alpha() > 0 && c.value() < 100;
}

// The program as one test sees it: a runtime, the main window on it and that window's form,
// already visible.
struct Session {
    Session() : mainWindow(runtime), main(*runtime.formOf(mainWindow)) { main.setVisible(true); }

    QtForm& openAbout()
    {
        mainWindow.showAbout();
        return *runtime.formOf(*mainWindow.aboutWindow());
    }

    // The order of these members matters. Each is built from the ones before it, and destruction
    // in reverse lets the runtime outlive the window that uses it.
    QtRuntime runtime;
    MainWindow mainWindow;
    QtForm& main;
};

// Maps into the canvas's coordinates, so that the result can be compared with pixel positions and
// with other controls whatever their parents.
QRect rectIn(const QtForm& form, QWidget* widget)
{
    return QRect(widget->mapTo(form.canvas(), QPoint(0, 0)), widget->size());
}

// The box around the text printed on one line, from the image behind the window.
QRect textBox(const QtForm& about, int line)
{
    const QImage& backing = about.canvas()->backing();
    const int height = about.canvas()->linePitch();
    // Starts as a null rectangle, which the first text pixel replaces and later ones extend. A
    // line without text leaves it empty.
    QRect box;
    // Line n covers the rows from n * height up to but not including (n + 1) * height, cut off at
    // the bottom of the image.
    for (int y = line * height; y < (line + 1) * height && y < backing.height(); ++y)
        for (int x = 0; x < backing.width(); ++x)
            if (isText(backing.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

int textPixels(const QImage& shot, QRect band)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence the <= in both
    // loops.
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            count += isText(shot.pixelColor(x, y)) ? 1 : 0;
    return count;
}

} // namespace

// Qt Test runs each private slot as a test. Each builds its own Session, so no window state passes
// from one to the next.
class AboutWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void isAToolWindowOfItsDesignedSize()
    {
        Session p;
        QtForm& about = p.openAbout();
        QVERIFY(QTest::qWaitForWindowExposed(about.topLevel()));
        QCOMPARE(about.topLevel()->windowTitle(), QStringLiteral("About Me..."));
        const Qt::WindowFlags flags = about.topLevel()->windowFlags();
        // The type shares its bits with other flags, so it is masked out before it is compared.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(about.topLevel()->minimumSize(), about.topLevel()->maximumSize());
        QCOMPARE(about.canvas()->size(), QSize(265, 252));
        QVERIFY(about.topLevel()->windowIcon().isNull());
        const QRect available = about.topLevel()->screen()->availableGeometry();
        // A centre between two pixels is rounded, so a difference of one is allowed in each
        // direction.
        QVERIFY(qAbs(about.topLevel()->geometry().center().x() - available.center().x()) <= 1);
        QVERIFY(qAbs(about.topLevel()->geometry().center().y() - available.center().y()) <= 1);
        QCOMPARE(qobject_cast<QLabel*>(about.widget(about_window::webAddressLabel))->text(),
                 QStringLiteral("www.tolmar.example"));
    }

    void everyLineIsPrintedWholeAndUncovered()
    {
        Session p;
        QtForm& about = p.openAbout();
        QList<QRect> controls;
        for (const ControlId id : {about_window::okButton, about_window::webAddressLabel, about_window::photograph})
            controls.append(rectIn(about, about.widget(id)));
        for (int line = 0; line < static_cast<int>(about_window::Letter.size()); ++line) {
            const QRect box = textBox(about, line);
            // Works both ways: a line with words must leave pixels, and an empty one must leave
            // none.
            QCOMPARE(box.isEmpty(), about_window::Letter[static_cast<std::size_t>(line)].empty());
            if (box.isEmpty())
                continue;
            // Text that reaches the last column may have been cut off there, so it counts as
            // running off. On a canvas 265 wide the box may go no further than column 263.
            QVERIFY2(box.right() < about.canvas()->width() - 1,
                     qPrintable(QStringLiteral("line %1 runs off the window").arg(line + 1)));
            for (const QRect& control : controls)
                QVERIFY2(!control.intersects(box), qPrintable(QStringLiteral("line %1 is covered").arg(line + 1)));
        }
    }

    // Qt Test pairs this with the test of the same name without "_data" and runs that once for
    // each row.
    void okAndTheCloseBoxHideItAndAboutBringsTheSameBack_data()
    {
        QTest::addColumn<QString>("by");
        QTest::newRow("OK") << QStringLiteral("OK");
        QTest::newRow("close box") << QStringLiteral("close box");
        QTest::newRow("Escape") << QStringLiteral("Escape");
    }

    void okAndTheCloseBoxHideItAndAboutBringsTheSameBack()
    {
        QFETCH(QString, by);
        Session p;
        QtForm& about = p.openAbout();
        QVERIFY(QTest::qWaitForWindowExposed(about.topLevel()));
        // What the window shows, but for the OK button, whose focus mark may move.
        auto shown = [&about] {
            QImage shot = about.canvas()->grab().toImage();
            // The temporary painter is gone at the end of the statement, so nothing is painting on
            // the image when it is returned.
            QPainter(&shot).fillRect(rectIn(about, about.widget(about_window::okButton)), Qt::black);
            return shot;
        };
        const QImage before = shown();
        // The place is noted before closing, as the window must come back where it was and not be
        // centred afresh.
        const QPoint place = about.topLevel()->pos();

        if (by == QLatin1String("close box"))
            about.topLevel()->close();
        else if (by == QLatin1String("Escape"))
            QTest::keyClick(about.widget(about_window::okButton), Qt::Key_Escape);
        else
            QTest::mouseClick(about.widget(about_window::okButton), Qt::LeftButton);
        QVERIFY(!about.topLevel()->isVisible());
        QVERIFY(p.main.topLevel()->isVisible());

        QtForm& again = p.openAbout();
        // Compares addresses: the second call must bring back the same form, not build a similar
        // one.
        QCOMPARE(&again, &about);
        QVERIFY(QTest::qWaitForWindowExposed(again.topLevel()));
        QCOMPARE(again.topLevel()->pos(), place);
        QCOMPARE(shown(), before);
    }

    void showsItsTextPhotographAndTealButton()
    {
        Session p;
        QtForm& about = p.openAbout();
        QVERIFY(QTest::qWaitForWindowExposed(about.topLevel()));
        // Unlike the backing image, a grab includes the child widgets, so this is what a player
        // would see.
        const QImage shot = about.canvas()->grab().toImage();
        const int height = about.canvas()->linePitch();
        // Each printed line shows on the window, left of the photograph.
        for (const int line : {1, 5, 8, 13, 14, 18})
            QVERIFY2(textPixels(shot, QRect(0, line * height, 140, height)) > 20,
                     qPrintable(QString::number(line + 1)));

        const QRect photo = rectIn(about, about.widget(about_window::photograph));
        // Counts distinct colours, because a blank or flatly filled area would have few, while a
        // photograph has many.
        QSet<QRgb> colours;
        for (int y = photo.top(); y <= photo.bottom(); ++y)
            for (int x = photo.left(); x <= photo.right(); ++x)
                colours.insert(shot.pixel(x, y));
        QVERIFY2(colours.size() > 500, "the photograph is not shown");

        const QRect ok = rectIn(about, about.widget(about_window::okButton));
        // Sampled two pixels in from the left edge at half height, well away from the middle of
        // the button.
        QCOMPARE(shot.pixelColor(ok.topLeft() + QPoint(2, ok.height() / 2)), QColor(0, 192, 192));
    }

    void theGameGoesOnWhileItIsOpen()
    {
        Session p;
        QtForm& about = p.openAbout();
        // The clicks alternate between the players: X takes 4, O takes 0 and X takes 8, so
        // Player-2 is next.
        for (const int cell : {4, 0, 8})
            QTest::mouseClick(p.main.widget(main_window::cells, static_cast<std::int16_t>(cell)), Qt::LeftButton);
        QCOMPARE(qobject_cast<QAbstractButton*>(p.main.widget(main_window::cells, 8))->text(), QStringLiteral("X"));
        QCOMPARE(qobject_cast<QLabel*>(p.main.widget(main_window::turnLabel))->text(), QStringLiteral("Player-2"));
        QVERIFY(about.topLevel()->isVisible());
        // A modal window would have kept these clicks from the main window.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// Supplies main() with a QApplication. The moc file has to be included below because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
