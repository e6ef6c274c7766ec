#include "ui/qt/contrast_setting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QObject>
#include <QTimer>
#include <QtGlobal>

namespace vantrel::qt {

namespace {

// GNOME's and GTK's own high-contrast themes: "HighContrast", "HighContrastInverse".
bool highContrastTheme()
{
    return qEnvironmentVariable("GTK_THEME").contains(QLatin1String("HighContrast"), Qt::CaseInsensitive);
}

// The portal's answer, a variant in a variant: 1 asks for high contrast.
bool highContrastAnswer(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    QVariant value = reply.arguments().constFirst();
    for (int depth = 0; depth < 2 && value.canConvert<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    return value.typeId() == QMetaType::UInt && value.toUInt() == 1;
}

} // namespace

void askForContrast(QObject* context, const std::function<void(Contrast)>& asked)
{
    if (highContrastTheme()) {
        asked(Contrast::High);
        return;
    }
    // Without a session bus of its own, the library would start one for the display.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // Asked once the event loop runs: connecting to the bus is no part of the window's start.
    QTimer::singleShot(0, context, [context, asked] {
        QDBusMessage read = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
        read << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("contrast");
        auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(read), context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [asked](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            if (highContrastAnswer(call->reply()))
                asked(Contrast::High);
        });
    });
}

} // namespace vantrel::qt
