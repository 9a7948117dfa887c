// The desktop portal's screenshot as a script of the desktop's own would
// take it, whole: from the Screenshot call until its Response has come and
// the picture it names is read from disk. Prints the milliseconds that took
// and the picture's size ("<ms> <width>x<height>"); ends with 1 when the
// portal refused or the picture cannot be read.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QUrl>
#include <cstdio>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kToken = QStringLiteral("pixmosa_bench_shot");

class Screenshot : public QObject
{
    Q_OBJECT
public:
    void take()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The request's object is named from the caller and the token: its
        // Response is listened for before the call, so that none is missed.
        const QString sender = bus.baseService().mid(1).replace(u'.', u'_');
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, kToken);
        bus.connect(kPortal, request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), this,
                    SLOT(answered(uint, QVariantMap)));
        QDBusMessage call = QDBusMessage::createMethodCall(kPortal, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                           QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"));
        call << QString() << QVariantMap { { QStringLiteral("handle_token"), kToken }, { QStringLiteral("interactive"), false } };
        mClock.start();
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher *pending) {
            if (QDBusPendingReply<QDBusObjectPath>(*pending).isError())
                end(1, "the portal did not take the call");
        });
    }

private Q_SLOTS:
    void answered(uint code, const QVariantMap &results)
    {
        if (code != 0)
            return end(1, "the portal refused the screenshot");
        const QImage picture(QUrl(results.value(QStringLiteral("uri")).toString()).toLocalFile());
        if (picture.isNull())
            return end(1, "the picture cannot be read");
        const double milliseconds = double(mClock.nsecsElapsed()) / 1e6;
        std::printf("%.3f %dx%d\n", milliseconds, picture.width(), picture.height());
        end(0, nullptr);
    }

private:
    static void end(int status, const char *why)
    {
        if (why)
            std::fprintf(stderr, "%s\n", why);
        std::fflush(stdout);
        QCoreApplication::exit(status);
    }

    QElapsedTimer mClock;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Screenshot screenshot;
    screenshot.take();
    return application.exec();
}

#include "PortalScreenshotPeer.moc"
