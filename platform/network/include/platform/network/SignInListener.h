#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace platform {

class LoopbackHttpServer;

// Takes the redirect of a browser sign-in back to the program: a listener on
// 127.0.0.1 on a free port, with one callback path. Only a request for that
// path that `answers` recognises as the sign-in's own (its state, its token)
// ends the wait, and is told so in the browser; any other request of any
// program on the machine is answered 404 and the sign-in goes on waiting.
// `answers` is called on the main thread and may stop the listener.
class SignInListener
{
public:
    using Answers = std::function<bool(const QUrl &callback)>;

    SignInListener(QByteArray path, QString signedInText, Answers answers);
    ~SignInListener();
    SignInListener(const SignInListener &) = delete;
    SignInListener &operator=(const SignInListener &) = delete;

    [[nodiscard]] Error start();
    // Ends listening; safe from within `answers`.
    void stop();
    // The address the browser is sent back to: http://127.0.0.1:<port><path>.
    QString callbackUrl() const;

private:
    QByteArray mPath;
    QString mSignedInText;
    Answers mAnswers;
    std::shared_ptr<LoopbackHttpServer> mServer;
    std::shared_ptr<bool> mListening;
};

} // namespace platform
