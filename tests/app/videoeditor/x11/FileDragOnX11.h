#pragma once

// A file dragged with real pointer input from a picture browser in a window
// of its own onto a point of another window, as a user drags it from a
// second program's window.
#include "DocumentTestSupport.h"

#include "app/inspectors/KLImageAssetBrowser.h"

#include "testsupport/TestDesktop.h"

#include <QCursor>
#include <QDeadlineTimer>
#include <QDrag>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace overlaytest {

enum class TargetAnswer { Takes,
                          Refuses };

// The pointer there, and the motion handed to the views.
inline bool movePointerTo(TestDesktop &desktop, const QPoint &root)
{
    desktop.movePointer(root);
    desktop.sync();
    const bool arrived = TestDesktop::waitFor([&] { return QCursor::pos() == root; });
    documenttests::settle();
    return arrived;
}

// Drags the only file of a browser shown at `source` (root coordinates) onto
// `target` and lets go once `over` holds there and, for a target expected to
// take the file, the drag has heard that it does (or after a long wait): a
// drag let go before that answer drops nothing. The drag runs its own event loop: the pointer is
// moved and the button released from a timer that runs in it too.
inline void dragFileOnto(TestDesktop &desktop, const QRect &source, const QPoint &target, const QString &path,
                         const std::function<bool()> &over, TargetAnswer answer = TargetAnswer::Takes)
{
    KLImageAssetBrowser browser;
    browser.setWindowFlag(Qt::FramelessWindowHint);
    browser.setGeometry(source);
    browser.setItems({ path }, { QString() });
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    const QPoint start = browser.viewport()->mapToGlobal(browser.visualItemRect(browser.item(0)).center());
    ASSERT_TRUE(movePointerTo(desktop, start));
    desktop.pressButton();
    enum class Step { Starting,
                      OverTheTarget,
                      Released } step
        = Step::Starting;
    const QDeadlineTimer giveUp(std::chrono::seconds(30));
    int nudges = 0;
    bool taken = false;
    QTimer steps;
    QObject::connect(&steps, &QTimer::timeout, [&] {
        QDrag *drag = browser.findChild<QDrag *>();
        if (step != Step::Released && giveUp.hasExpired()) {
            desktop.releaseButton();
            step = Step::Released;
            steps.stop();
        } else if (step == Step::Starting && !drag) {
            desktop.movePointer(start + QPoint(20 + 4 * (++nudges % 8), 0));
        } else if (step == Step::Starting) {
            QObject::connect(drag, &QDrag::actionChanged, &steps, [&](Qt::DropAction action) { taken = action != Qt::IgnoreAction; });
            desktop.movePointer(target - QPoint(10, 0));
            desktop.movePointer(target);
            step = Step::OverTheTarget;
        } else if (step == Step::OverTheTarget && over() && (taken || answer == TargetAnswer::Refuses)) {
            desktop.releaseButton();
            step = Step::Released;
            steps.stop();
        }
    });
    steps.start(10);
    ASSERT_TRUE(TestDesktop::waitFor([&] {
        documenttests::settle();
        return step == Step::Released;
    },
                                     40000));
    desktop.sync();
    documenttests::settle();
}

} // namespace overlaytest
