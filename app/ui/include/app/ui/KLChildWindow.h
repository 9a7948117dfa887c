#pragma once

#include <QWidget>

// A window that may take the keyboard but is never the main window.
class KLChildWindow : public QWidget
{
    Q_OBJECT
public:
    explicit KLChildWindow(QWidget *parent = nullptr) : QWidget(parent, Qt::Window) {}

    bool canBecomeKeyWindow() const { return true; }
    bool canBecomeMainWindow() const { return false; }
};
