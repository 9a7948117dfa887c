/*
 * A fake application object that answers the shell's questions from plain fields a test sets and
 * records what is asked of it, and a helper that encodes a picture as PNG bytes in memory.
 */
#pragma once

#include "app/import/KLQueuedImports.h"
#include "app/shell/KLShellApplication.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <memory>

using testsupport::AlertRecorder;

// The application object as the controller sees it.
class FakeShellApplication : public KLShellApplication
{
public:
    bool menuEnabled() const override { return mMenuEnabled; }
    void setMenuEnabled(bool enabled) override { mMenuEnabled = enabled; }
    // Requests are kept in order, repeats included: enabling and then disabling leaves { true,
    // false }, so a test can check the sequence and not just the last state.
    void setEnabledToolbar(bool enabled) override { toolbarRequests.append(enabled); }
    bool isRestart() const override { return restart; }
    bool isExternalQuit() const override { return externalQuit; }
    // Only counts, so the test process runs on after a request to quit.
    void terminate() override { ++terminateRequests; }
    void fillAppMenu(QMenuBar *) override {}
    KLQueuedImports &queuedImports() override { return imports; }

    bool restart = false;
    bool externalQuit = false;
    int terminateRequests = 0;
    QList<bool> toolbarRequests;
    KLQueuedImports imports;

private:
    bool mMenuEnabled = true;
};

// The picture as the bytes of a PNG file, as a browser hands it over.
inline QByteArray pngFile(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}
