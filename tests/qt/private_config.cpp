/*
 * Makes one temporary folder during static initialisation and points XDG_CONFIG_HOME at it; the
 * static owner removes the folder when the program exits normally. Emptying deletes the entries
 * but leaves the folder itself, so the variable stays valid.
 */
#include "tests/qt/private_config.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace vantrel::test {

namespace {

std::unique_ptr<QTemporaryDir> makeFolder()
{
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vantrel-config-XXXXXX"));
    if (!folder->isValid())
        std::abort();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder->path()));
    return folder;
}

// Made before main, so that nothing the program does can read the player's folder first.
const std::unique_ptr<QTemporaryDir> folder = makeFolder();

} // namespace

QString privateConfigFolder()
{
    return folder->path();
}

void forgetChoices()
{
    QDir config(folder->path());
    for (const QString& entry : config.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QFileInfo info(config.filePath(entry));
        // isDir() follows links, so a link to a folder is removed as an entry and its target keeps
        // its files.
        if (info.isDir() && !info.isSymLink())
            QDir(info.filePath()).removeRecursively();
        else
            config.remove(entry);
    }
}

} // namespace vantrel::test
