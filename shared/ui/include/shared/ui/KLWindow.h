#pragma once

#include "shared/ui/KLCaptureWindowProtocol.h"

#include <QPointer>
#include <QWidget>

// A borderless window without a shadow, transparent where its content paints
// nothing, above the other windows, kept out of the task bar and the window
// switcher: the windows of capture overlays, flashes and tool tips. Whether it
// may take the keyboard is its owner's choice (yes at first). Its content is
// one view that fills it.
class KLWindow : public QWidget, public KLCaptureWindowProtocol
{
    Q_OBJECT
public:
    explicit KLWindow(const QRect &contentRect = {}, QWidget *parent = nullptr);

    bool canBecomeKeyWindow() const { return mCanBecomeKey; }
    void setCanBecomeKeyWindow(bool canBecomeKey) override;

    QWidget *contentView() const { return mContentView; }
    // Takes the view; it fills the window.
    virtual void setContentView(QWidget *view);

protected:
    // The window flags of the kind of window; the key answer adds to them.
    virtual Qt::WindowFlags baseFlags() const;
    void applyFlags();
    void resizeEvent(QResizeEvent *event) override;

private:
    bool mCanBecomeKey = true;
    QPointer<QWidget> mContentView;
};

// The same as a panel that does not make the program active when clicked.
class KLPanel : public KLWindow
{
    Q_OBJECT
public:
    explicit KLPanel(const QRect &contentRect = {}, QWidget *parent = nullptr);
};
