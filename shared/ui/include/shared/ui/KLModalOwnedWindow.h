#pragma once

#include <QWidget>

#include <functional>

// A window modal for the whole program that tells its owner when it is
// closed, by a button of its own or by its close control alike.
class KLModalOwnedWindow : public QWidget
{
public:
    explicit KLModalOwnedWindow(std::function<void()> willClose, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void()> mWillClose;
};
