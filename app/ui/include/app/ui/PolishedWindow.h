#pragma once

#include "platform/ui/Responder.h"

#include <QImage>
#include <QWidget>

// Posted by a main-style window when the modifier keys change, with the window
// as sender and the event (a platform::Event) under kEvent.
inline const QString kFlagsDidSetEventNotification = QStringLiteral("FlagsDidSetEventNotification");
inline const QString kEvent = QStringLiteral("Event");

// The main application's main-style windows (those the window pool hides and
// shows): a switch that freezes all input to the window, menu items that
// validate only while user actions are allowed, zooming only on displays
// large enough, the modifier keys announced to the editors, and its
// single-line fields edited by the shared field editor (KLTextView).
class PolishedWindow : public QWidget, public platform::Responder
{
    Q_OBJECT
public:
    explicit PolishedWindow(QWidget *parent = nullptr);
    ~PolishedWindow() override;

    // While off, every input event for the window and its views is dropped.
    bool isInputEnabled() const { return mInputEnabled; }
    void setInputEnabled(bool enabled);

    // Maximises or restores, only when all displays together are wider than
    // 936 and taller than 651 points.
    void zoom();
    static bool displaysAllowZoom(const QSizeF &displaysSize);
    // The window as drawn alone.
    QImage windowImageShot();
    // Gives the responder the keyboard: never one of another window, and not
    // while this window is shown but not the active one.
    bool makeFirstResponder(QWidget *responder);

    bool validateMenuItem(QAction &item) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool announceFlags(QKeyEvent *event);

    bool mInputEnabled = true;
};
