#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <unistd.h>

// The commands a test writes to a child program's standard input, one a
// line, each handed to `command` without its line end as it arrives.
class CommandLines
{
public:
    CommandLines(QObject *context, std::function<void(const QByteArray &line)> command)
        : mInput(STDIN_FILENO, QSocketNotifier::Read), mCommand(std::move(command))
    {
        QObject::connect(&mInput, &QSocketNotifier::activated, context, [this] { read(); });
    }

private:
    void read()
    {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            mInput.setEnabled(false);
            return;
        }
        mPending.append(buffer, got);
        for (qsizetype end = mPending.indexOf('\n'); end >= 0; end = mPending.indexOf('\n')) {
            const QByteArray line = mPending.left(end).trimmed();
            mPending.remove(0, end + 1);
            mCommand(line);
        }
    }

    QSocketNotifier mInput;
    QByteArray mPending;
    std::function<void(const QByteArray &line)> mCommand;
};
