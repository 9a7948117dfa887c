#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

// Collects the messages logged while it lives, from any thread, instead of
// printing them; the handler that was installed before comes back when it
// goes. Captures nest: the innermost one collects. Which messages are logged
// at all is up to the logging rules (ScopedGlobals::setLoggingRules).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // The texts of the messages, in the order logged.
    QStringList messages() const;
    QStringList messages(QtMsgType type) const;
    QStringList messagesContaining(const QString &text) const;
    bool contains(const QString &text) const;
    void clear();

private:
    struct Message
    {
        QtMsgType type;
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);

    LogCapture *mOuter = nullptr;
    QtMessageHandler mPreviousHandler = nullptr;
    QList<Message> mMessages;
};

} // namespace testsupport
