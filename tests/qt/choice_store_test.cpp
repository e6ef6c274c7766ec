// The settings file the choices are kept in: what a read gives for each kind
// of file, that reading writes nothing, and what keeping does and says when
// the file cannot be written (a read-only file system and a full disk are
// mounted when the test runs in a mount namespace of its own).

#include "tests/qt/private_config.h"
#include "ui/qt/qt_choice_store.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <vector>

using vantrel::StoredChoices;
using vantrel::qt::QtChoiceStore;

namespace {

// What a folder holds: each file's path and bytes.
std::map<QString, QByteArray> contents(const QString& folder)
{
    // The map is sorted by path, so two snapshots compare equal exactly when the same paths hold
    // the same bytes. The tests take one before and one after a call to show that it changed
    // nothing, stray hidden files included.
    std::map<QString, QByteArray> found;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        QFile file(path);
        // Opening a folder for reading fails, which is how it gets its marker; a file that cannot
        // be opened would be listed with the same marker.
        found[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<folder>");
    }
    return found;
}

// Puts what a read gave on one line, so that a failed comparison prints it whole. The parts follow
// the order of the choices and the fault comes last, as in "alternate=true; opponent=easy".
QString described(const StoredChoices& stored)
{
    QStringList parts;
    for (const auto& choice : stored.choices)
        parts.append(QString::fromStdString(choice.name) + u'=' +
                     (choice.text ? QString::fromStdString(*choice.text) : QStringLiteral("<not text>")));
    if (!stored.fault.empty())
        parts.append(QStringLiteral("fault: ") + QString::fromStdString(stored.fault));
    return parts.join(QStringLiteral("; "));
}

// Filled by recordMessage while it is installed as Qt's message handler. It is global because a
// handler is a plain function and can capture nothing.
std::vector<QString> qtMessages;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    qtMessages.push_back(message);
}

bool privateMounts()
{
    return qEnvironmentVariableIsSet("VANTREL_PRIVATE_MOUNTS");
}

// True for exit status 0 alone: QProcess::execute gives a negative number when the command cannot
// start or crashes, so these count as failures too.
bool mount(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("mount"), arguments) == 0;
}

} // namespace

class ChoiceStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so no case sees the
    // files of another. The removal takes the temporary folder itself away, and mkpath makes it
    // again together with the folder inside it.
    void init()
    {
        QVERIFY(m_folder.isValid());
        QDir(m_folder.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder.path() + QStringLiteral("/Vantrel")));
    }

    void thePlayersFileIsInTheConfigurationFolder()
    {
        QCOMPARE(QtChoiceStore().path(),
                 vantrel::test::privateConfigFolder() + QStringLiteral("/Vantrel/vantrel.conf"));
    }

    void readsWithoutWriting_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: no file; "<folder>": a folder in the file's place
        QTest::addColumn<QString>("read");
        // A missing file is no fault: the read gives no choices and an empty fault, which
        // described() turns into an empty string.
        QTest::newRow("no file") << QByteArray() << QString();
        QTest::newRow("texts") << QByteArrayLiteral("[General]\nopponent=perfect\nshow-score=true\n")
                               << QStringLiteral("opponent=perfect; show-score=true");
        QTest::newRow("an empty text") << QByteArrayLiteral("[General]\nalternate=\n") << QStringLiteral("alternate=");
        // QSettings splits an unquoted value at its commas into a list and turns the @ forms into
        // other types, so none of the three is text. Each keeps its name without a text. The file
        // starts with opponent, but the read gives alternate first: the choices come in order of
        // name.
        QTest::newRow("a list, a byte array, a variant Qt cannot rebuild")
            << QByteArrayLiteral("[General]\nopponent=1, 2\nshow-score=@ByteArray(true)\n"
                                 "alternate=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x18)\n")
            << QStringLiteral("alternate=<not text>; opponent=<not text>; show-score=<not text>");
        // The bracket of the first line is never closed. The expected text has the fault alone,
        // without the opponent of the second line; %1 stands for the path, which is known only
        // when the test runs.
        QTest::newRow("out of the format") << QByteArrayLiteral("[General\nopponent=perfect\n")
                                           << QStringLiteral("fault: the file %1 is not in the settings format");
        QTest::newRow("a folder in the file's place")
            << QByteArrayLiteral("<folder>") << QStringLiteral("fault: the file %1 cannot be read");
    }

    void readsWithoutWriting()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, read);
        const QString path = storePath();
        if (file == "<folder>") {
            QVERIFY(QDir().mkpath(path));
        } else if (!file.isEmpty()) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        const auto before = contents(m_folder.path());
        qtMessages.clear();
        // The handler is in place for the read alone. It is put back before the checks, because a
        // failing check returns from the function at once and would leave it installed.
        const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
        const StoredChoices stored = QtChoiceStore(path).read();
        qInstallMessageHandler(previous);
        // Only the fault texts have a place for the path; calling arg() on a text without one
        // makes Qt print a warning.
        QCOMPARE(described(stored), read.contains(u'%') ? read.arg(path) : read);
        QVERIFY2(qtMessages.empty(), qPrintable(QStringList(qtMessages.begin(), qtMessages.end()).join(u'\n')));
        QVERIFY(contents(m_folder.path()) == before);
    }

    void keepsOneChoiceAtATime()
    {
        // With the folder gone as well, the first keep has to succeed where neither the file nor
        // its folder exists. The third keep replaces "fair" with "easy" and must leave alternate
        // as it was.
        QDir(m_folder.path()).removeRecursively();
        QtChoiceStore store(storePath());
        QVERIFY(!store.keep("opponent", "fair"));
        QVERIFY(!store.keep("alternate", "true"));
        QVERIFY(!store.keep("opponent", "easy"));
        QCOMPARE(described(QtChoiceStore(storePath()).read()), QStringLiteral("alternate=true; opponent=easy"));
    }

    // The choices Qt could make out of a broken file were never played: the file holds the new choice alone.
    void aFileOutOfTheFormatHoldsTheNewChoiceAlone()
    {
        QFile out(storePath());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("[General\nopponent=perfect\n");
        // Closing writes out what QFile still buffers, so the store finds the whole text under the
        // path.
        out.close();
        QtChoiceStore store(storePath());
        QVERIFY(!store.read().fault.empty());
        QVERIFY(!store.keep("show-score", "true"));
        QCOMPARE(described(QtChoiceStore(storePath()).read()), QStringLiteral("show-score=true"));
    }

    void aFileThatCannotBeWrittenIsAFault_data()
    {
        QTest::addColumn<QString>("options");
        QTest::newRow("read-only file system") << QStringLiteral("ro");
        QTest::newRow("full disk") << QStringLiteral("full");
    }

    void aFileThatCannotBeWrittenIsAFault()
    {
        if (!privateMounts())
            QSKIP("needs a mount namespace of its own (the test runs under unshare)");
        QFETCH(QString, options);
        // A folder of each case's own: Qt keeps what it read of a file for the next settings object on its path.
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(mount({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=16k"),
                       QStringLiteral("choices"), folder.path()}));
        // Declared after the folder, so it runs before the folder's destructor removes the mount
        // point, also when a failing check returns early. The -l detaches the mount even while
        // something still uses it.
        const auto unmount = qScopeGuard([&] {
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder.path()});
        });
        const QString path = folder.path() + QStringLiteral("/vantrel.conf");
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("[General]\nopponent=fair\n");
        }
        if (options == QStringLiteral("ro")) {
            QVERIFY(mount({QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), folder.path()}));
        } else {
            QFile filler(folder.path() + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            // The flush matters: QFile buffers small writes, so write() alone could go on
            // succeeding after the 16k are used up. The loop ends at the first write or flush that
            // fails.
            while (filler.write(QByteArray(512, '\0')) > 0 && filler.flush()) {
            }
        }
        // Taken once the disk is read-only or full, so the filler is part of it. The last check
        // then shows that the failed keep left the old file whole and put nothing beside it.
        const auto before = contents(folder.path());
        QtChoiceStore store(path);
        QCOMPARE(described(store.read()), QStringLiteral("opponent=fair"));
        const auto fault = store.keep("opponent", "perfect");
        // Without a fault the left side is an empty string, so the comparison fails with both
        // texts printed instead of reading an empty optional.
        QCOMPARE(QString::fromStdString(fault.value_or("")), QStringLiteral("the file %1 cannot be written").arg(path));
        QVERIFY(contents(folder.path()) == before);
    }

private:
    QString storePath() const { return m_folder.path() + QStringLiteral("/Vantrel/vantrel.conf"); }

    QTemporaryDir m_folder;
};

QTEST_GUILESS_MAIN(ChoiceStoreTest)
#include "choice_store_test.moc"
