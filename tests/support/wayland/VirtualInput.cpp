/*
 * Turns mouse and keyboard actions into text lines for a helper program that runs in the session.
 * Each action goes through send(), which blocks until the helper has answered that line, so
 * actions happen in the order of the calls. mAnswers counts the lines sent and pairs each with its
 * answer.
 */
#include "testsupport/VirtualInput.h"

#include "testsupport/WaylandUserSession.h"

namespace {

// Buttons other than right and middle are sent as left.
QString buttonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return QStringLiteral("right");
    case Qt::MiddleButton:
        return QStringLiteral("middle");
    default:
        return QStringLiteral("left");
    }
}

} // namespace

VirtualInput::VirtualInput(WaylandUserSession &session, QSize layout)
    : mClient(session.start(QStringLiteral("pixmosa_test_wayland_input")))
{
    // No line is sent before the helper says it is ready, and it counts as ready only once it has
    // accepted the layout.
    mReady = mClient->waitForOutput(QStringLiteral("ready\n")) && setLayout(layout);
}

VirtualInput::~VirtualInput()
{
    if (!mClient)
        return;
    // Its standard input closed, it ends.
    mClient->process().closeWriteChannel();
    mClient->process().waitForFinished(5000);
}

bool VirtualInput::send(const QString &line)
{
    QProcess &process = mClient->process();
    if (process.state() != QProcess::Running)
        return false;
    process.write(line.toUtf8() + '\n');
    process.waitForBytesWritten(5000);
    // The answers come in the order of the lines: this one is the next.
    ++mAnswers;
    // Other output, such as the ready line, is skipped, so the third line sent is answered by the
    // third entry.
    const auto answers = [this] {
        QStringList found;
        for (const QString &said : mClient->output().split(u'\n'))
            if (said == QStringLiteral("ok") || said.startsWith(QStringLiteral("error ")))
                found << said;
        return found;
    };
    // A line stays counted when its answer is late, so that answer is not taken for the next
    // line's.
    QElapsedTimer timer;
    timer.start();
    while (answers().size() < mAnswers && process.state() == QProcess::Running && timer.elapsed() < 30000)
        process.waitForReadyRead(100);
    // With no answer there is an empty string here, hence false.
    return answers().value(mAnswers - 1) == QStringLiteral("ok");
}

bool VirtualInput::setLayout(QSize layout)
{
    return send(QStringLiteral("layout %1 %2").arg(layout.width()).arg(layout.height()));
}

bool VirtualInput::move(QPoint point)
{
    return send(QStringLiteral("move %1 %2").arg(point.x()).arg(point.y()));
}

bool VirtualInput::press(Qt::MouseButton button)
{
    return send(QStringLiteral("down ") + buttonName(button));
}

bool VirtualInput::release(Qt::MouseButton button)
{
    return send(QStringLiteral("up ") + buttonName(button));
}

bool VirtualInput::click(QPoint point, Qt::MouseButton button)
{
    return move(point) && press(button) && release(button);
}

bool VirtualInput::drag(QPoint from, QPoint to)
{
    if (!move(from) || !press())
        return false;
    constexpr int kSteps = 8;
    // Moves in eighths, so the program under the pointer sees motion: from 10,10 to 90,50 the
    // first stop is 20,15 and the last exactly 90,50.
    for (int step = 1; step <= kSteps; ++step)
        if (!move(from + (to - from) * step / kSteps))
            return false;
    return release();
}

bool VirtualInput::key(const QString &combination)
{
    return send(QStringLiteral("key ") + combination);
}

// The text must stay on one line, since a line break ends the message.
bool VirtualInput::type(const QString &text)
{
    return send(QStringLiteral("type ") + text);
}
