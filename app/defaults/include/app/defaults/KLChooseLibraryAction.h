#pragma once

#include "app/defaults/KLLibrarySwitch.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

inline const QString kChooseLibraryPath = QStringLiteral("ChooseLibraryPath");

// Moves the program to an existing library package chosen in an open sheet
// (starting in the folder stored under "ChooseLibraryPath", else the Pictures
// folder, else the home folder), after the user agrees to restart.
class KLChooseLibraryAction : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void()>;

    explicit KLChooseLibraryAction(KLLibrarySwitch librarySwitch = {}, QObject *parent = nullptr);

    void showChooseLibraryWindowForWindow(QWidget *window, Completion completion);
    // The end of the sheet. A chosen library package the user may read and
    // write becomes the library (the one in use needs no restart); anything
    // else is refused with an alert. The completion runs in every case.
    void executeChooseLibraryaction(const QString &packagePath, bool accepted, const Completion &completion);

private:
    KLLibrarySwitch mLibrarySwitch;
};
