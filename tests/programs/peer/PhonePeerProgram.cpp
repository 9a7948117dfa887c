// A phone of the tests as a program of its own, for the tests that run the
// main application whole: it browses for the computer and, line by line on
// its standard input, invites it ("invite"), sends an image record ("image
// <png file>") or a file ("file <path>"), or disconnects ("disconnect").
// Every event it hears goes to its standard output, one line each.

#include "testsupport/PhonePeer.h"

#include "platform/network/ServiceDiscovery.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>

namespace {

void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

void obey(testsupport::PhonePeer &phone, const QString &line)
{
    const QString command = line.section(u' ', 0, 0);
    const QString argument = line.section(u' ', 1);
    if (command == u"invite") {
        say(phone.invite() ? QStringLiteral("inviting") : QStringLiteral("nothing to invite"));
    } else if (command == u"image") {
        QFile picture(argument);
        if (picture.open(QIODevice::ReadOnly))
            phone.sendImageRecord(picture.readAll());
        else
            say(QStringLiteral("cannot read ") + argument);
    } else if (command == u"file") {
        phone.sendFile(argument);
    } else if (command == u"disconnect") {
        phone.disconnect();
    } else if (command == u"quit") {
        QCoreApplication::quit();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const std::shared_ptr<testsupport::PhonePeer> phone = testsupport::PhonePeer::make();
    phone->setEventHandler(&say);
    phone->browse(platform::ServiceDiscovery::load());

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    QSocketNotifier commands(0, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        const QByteArray line = input.readLine();
        if (line.isEmpty()) {
            QCoreApplication::quit();
            return;
        }
        obey(*phone, QString::fromUtf8(line).trimmed());
    });
    return application.exec();
}
