/*
 * Sets up the process a fuzz target runs in and turns broken promises into aborts.
 * LLVMFuzzerInitialize installs handleMessage before it makes the application, so messages logged
 * while Qt starts pass through it too. failOnMessagesContaining and handleMessage share
 * gFailingText, which starts empty, so until a target sets it only fatal messages end the run.
 */
#include "FuzzSupport.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

QString gFailingText;

void handleMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Every string contains the empty one: without the isEmpty check, the first message logged
    // would abort.
    if (type == QtFatalMsg || (!gFailingText.isEmpty() && message.contains(gFailingText))) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

void fail(const char *promise)
{
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

void writeInput(const QString &path, const QByteArray &input)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
        fail("the input is written to a file");
}

void failOnMessagesContaining(const QString &text)
{
    gFailingText = text;
}

} // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Qt is given arguments of its own: libFuzzer's are not for it.
    static int argc = 1;
    static char name[] = "pixmosa-fuzz";
    // QGuiApplication keeps referring to argc and argv after its constructor, hence static
    // storage.
    static char *argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(fuzz::handleMessage);
    static QGuiApplication application(argc, argv);
    return 0;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// fontconfig keeps its caches where LeakSanitizer cannot see them referenced.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif
#endif
