#include "imagingui/colour/ColordProfiles.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>

namespace {

constexpr char kService[] = "org.freedesktop.ColorManager";
constexpr int kTimeoutMs = 1000;

QVariant Property(const QDBusConnection& bus, const QString& path, const char* interface, const char* name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, "org.freedesktop.DBus.Properties", "Get");
    call << QString::fromLatin1(interface) << QString::fromLatin1(name);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().front().value<QDBusVariant>().variant();
}

}  // namespace

std::wstring FindColordProfile(const std::wstring& outputName)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (outputName.empty() || !bus.isConnected())
        return {};
    QDBusMessage find = QDBusMessage::createMethodCall(kService, "/org/freedesktop/ColorManager", kService,
                                                       "FindDeviceByProperty");
    find << QString("XRANDR_name") << QString::fromStdWString(outputName);
    const QDBusMessage device = bus.call(find, QDBus::Block, kTimeoutMs);
    if (device.type() != QDBusMessage::ReplyMessage || device.arguments().isEmpty())
        return {};
    const QString devicePath = device.arguments().front().value<QDBusObjectPath>().path();
    const QVariant profiles = Property(bus, devicePath, "org.freedesktop.ColorManager.Device", "Profiles");
    QList<QDBusObjectPath> paths;
    if (profiles.canConvert<QDBusArgument>())
        profiles.value<QDBusArgument>() >> paths;
    if (paths.isEmpty())
        return {};
    const QVariant file = Property(bus, paths.front().path(), "org.freedesktop.ColorManager.Profile", "Filename");
    return file.toString().toStdWString();
}
