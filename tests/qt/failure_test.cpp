// A failure is never silent: what escapes a handler ends the program with one
// line on stderr and a message box, status 1; so does a start without a display.
// Each case runs in a process of its own, started by the test.

#include "ui/forms/form_runtime.h"
#include "ui/qt/application.h"
#include "ui/qt/qt_runtime.h"
#include "ui/windows/about_window_design.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

using namespace vantrel;

namespace {

// Given as the first argument, it makes this same executable run the failing program instead of
// the tests; main() looks for it before anything else.
constexpr const char* throwingHandler = "--throwing-handler";

// The About window's design with a handler that fails on the OK button.
class Thrower final : public FormEvents {
public:
    explicit Thrower(FormRuntime& runtime) : m_window(runtime.createForm(about_window::Design, *this)) {}
    void load() override {}
    void click(ControlId, std::int16_t) override { throw std::runtime_error("deliberate failure"); }

private:
    FormWindow& m_window;
};

// Clicks OK once the window shows, and answers the message box when it comes,
// writing its text to stdout.
int runThrowingHandler(int argc, char** argv)
{
    // The lambda builds the window and runs the event loop; what runApplication returns becomes
    // the exit status of the child process that the test checks.
    return qt::runApplication(argc, argv, "example.tolmar.Vantrel", {}, [](qt::QtRuntime& runtime) {
        Thrower thrower(runtime);
        // A repeating timer is needed because the message box comes up at a moment this code
        // cannot foresee and waits in an event loop of its own, where timers still fire. Ticks
        // that find no message box do nothing.
        auto* watcher = new QTimer(qApp);
        QObject::connect(watcher, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                std::printf("message box: %s\n", qPrintable(box->text()));
                // Stdout is a pipe here and therefore buffered; flushing before the box is
                // answered gets the text to the test however the program ends afterwards.
                std::fflush(stdout);
                box->accept();
            }
        });
        watcher->start(20);
        // The click waits until exec() below is running, so the exception is thrown from inside
        // the event loop. Both captured objects outlive that loop.
        QTimer::singleShot(50, [&runtime, &thrower] {
            qobject_cast<QAbstractButton*>(runtime.formOf(thrower)->widget(about_window::okButton))->click();
        });
        return runtime.exec(thrower);
    });
}

struct Run {
    int status;
    QString out;
    QString err;
};

// Runs a program to its end and collects what it wrote. A program that crashes, or is killed after
// 20 seconds, gives status -1, which cannot be mistaken for the status 1 that the tests expect of
// a reported failure.
Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(20000);
    if (!finished)
        process.kill();
    return {finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

QStringList linesOf(const QString& text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class FailureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anExceptionInAHandlerEndsTheProgram()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the child show its windows and its message box on a machine
        // without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const Run result = run(QCoreApplication::applicationFilePath(), {QLatin1String(throwingHandler)}, environment);
        QCOMPARE(result.status, 1);
        const QString expected = QStringLiteral("the click on Command1 of Form2 failed: deliberate failure");
        // Lines without the program's prefix, such as messages of Qt itself, are left out; the
        // comparison with a list of one then proves that the failure was reported exactly once.
        const QStringList said = linesOf(result.err).filter(QStringLiteral("vantrel:"));
        QCOMPARE(said, QStringList{QStringLiteral("vantrel: ") + expected});
        QVERIFY2(result.out.contains(QStringLiteral("message box: ")) && result.out.contains(expected),
                 qPrintable(QStringLiteral("no message box told the player: ") + result.out));
    }

    void withoutADisplayTheGameSaysSoInOneLine()
    {
        // Removing the variables is not enough: a Wayland client falls back to a default socket
        // name in XDG_RUNTIME_DIR, so that has to be an empty folder.
        QTemporaryDir runtimeFolder;
        QVERIFY(runtimeFolder.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.path());
        const Run result = run(QStringLiteral(VANTREL_GAME), {}, environment);
        QCOMPARE(result.status, 1);
        const QStringList said = linesOf(result.err);
        // Nothing is filtered here, unlike in the test above: a further line from Qt would fail
        // the test.
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.front().startsWith(QStringLiteral("vantrel: cannot open a display")), qPrintable(said.front()));
    }
};

int main(int argc, char** argv)
{
    // This comes before the application object below, since a process can have only one and the
    // child needs one that can show widgets. The tests themselves only start processes, so
    // QCoreApplication is enough for them.
    if (argc > 1 && qstrcmp(argv[1], throwingHandler) == 0)
        return runThrowingHandler(argc, argv);
    QCoreApplication application(argc, argv);
    FailureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "failure_test.moc"
