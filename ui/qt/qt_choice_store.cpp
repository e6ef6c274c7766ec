#include "ui/qt/qt_choice_store.h"

#include "ui/qt/text.h"

#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace vantrel::qt {

namespace {

// Qt warns on standard error of a value it cannot rebuild (a variant of an
// unknown type); such a value is only text-less to the game, which says what
// it could not read in a line of its own.
class QuietQt {
public:
    QuietQt() : m_previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {}
    ~QuietQt() { qInstallMessageHandler(m_previous); }
    QuietQt(const QuietQt&) = delete;
    QuietQt& operator=(const QuietQt&) = delete;

private:
    QtMessageHandler m_previous;
};

std::unique_ptr<QSettings> openSettings(const QString& path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->setFallbacksEnabled(false);
    return settings;
}

} // namespace

// Where Qt keeps an organisation's native settings on this desktop; the
// format is INI on every system, and the folder is asked for at each start,
// so that XDG_CONFIG_HOME counts as it is then.
QtChoiceStore::QtChoiceStore()
    : QtChoiceStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                    QStringLiteral("/Vantrel/vantrel.conf"))
{}

QtChoiceStore::QtChoiceStore(QString path) : m_path(std::move(path)) {}

StoredChoices QtChoiceStore::read()
{
    const QuietQt quiet;
    const std::unique_ptr<QSettings> settings = openSettings(m_path);
    switch (settings->status()) {
    case QSettings::NoError: break;
    case QSettings::AccessError: return {{}, "the file " + m_path.toStdString() + " cannot be read"};
    case QSettings::FormatError:
        m_outOfFormat = true;
        return {{}, "the file " + m_path.toStdString() + " is not in the settings format"};
    }
    StoredChoices stored;
    for (const QString& key : settings->allKeys()) {
        const QVariant value = settings->value(key);
        std::optional<std::string> text;
        if (value.typeId() == QMetaType::QString)
            text = value.toString().toStdString();
        stored.choices.push_back({key.toStdString(), std::move(text)});
    }
    return stored;
}

std::optional<std::string> QtChoiceStore::keep(std::string_view name, std::string_view text)
{
    const QuietQt quiet;
    const std::unique_ptr<QSettings> settings = openSettings(m_path);
    // What Qt could make of a file out of its format was not played: the
    // file holds the player's new choices alone, not the rest brought back.
    // Qt tells the format error only to the first settings object on a file.
    if (m_outOfFormat || settings->status() == QSettings::FormatError)
        settings->clear();
    settings->setValue(toQString(name), toQString(text));
    settings->sync();
    if (settings->status() == QSettings::AccessError)
        return "the file " + m_path.toStdString() + " cannot be written";
    m_outOfFormat = false;
    return std::nullopt;
}

} // namespace vantrel::qt
