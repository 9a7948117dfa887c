/*
 * Sends key presses to a main window and records who receives them while a capture overlay is up,
 * and again once it is hidden. The router only has to exist to take part; it learns the main
 * window through a callback.
 */
#include "app/shell/KLKeyEventRouter.h"

#include "app/ui/KLTransparentWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A capture overlay that keeps the keys it gets.
class RecordingOverlay : public KLTransparentWindow
{
public:
    using KLTransparentWindow::KLTransparentWindow;
    QList<int> keys;

protected:
    // Leaves out the base class, whose handler would ignore the key; this way the event stays
    // accepted after it is noted.
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

class KeyWindow : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

void press(QWidget *receiver, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QApplication::sendEvent(receiver, &event);
}

} // namespace

TEST(KLKeyEventRouter, ACaptureOverlayGetsEveryKeyFirstAndArrowsAndSpaceOnly)
{
    KeyWindow main;
    main.show();
    KLKeyEventRouter router([&] { return static_cast<QWidget *>(&main); });
    press(&main, Qt::Key_A);
    EXPECT_EQ(main.keys, QList<int> { Qt::Key_A });

    auto *overlay = new RecordingOverlay(&main);
    overlay->show();
    // Left, Space and Down stop at the overlay. B reaches both, so the main window's list grows
    // only from A to A, B.
    for (const int key : { int(Qt::Key_Left), int(Qt::Key_Space), int(Qt::Key_Down), int(Qt::Key_B) })
        press(&main, key);
    EXPECT_EQ(overlay->keys, (QList<int> { Qt::Key_Left, Qt::Key_Space, Qt::Key_Down, Qt::Key_B }));
    EXPECT_EQ(main.keys, (QList<int> { Qt::Key_A, Qt::Key_B }));

    overlay->hide();
    press(&main, Qt::Key_Up);
    EXPECT_EQ(main.keys.last(), int(Qt::Key_Up));
    EXPECT_EQ(overlay->keys.size(), 4);
}
