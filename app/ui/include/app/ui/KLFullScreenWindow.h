#pragma once

#include <QWidget>

// A window that may take the keyboard and be the main window, also when it
// has no title bar.
class KLFullScreenWindow : public QWidget
{
    Q_OBJECT
public:
    explicit KLFullScreenWindow(QWidget *parent = nullptr) : QWidget(parent, Qt::Window) {}

    bool canBecomeKeyWindow() const { return true; }
    bool canBecomeMainWindow() const { return true; }
};
