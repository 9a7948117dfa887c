#pragma once

#include "app/defaults/KLLibrarySwitch.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

inline const QString kCreateLibraryPath = QStringLiteral("CreateLibrarypath");

// Creates a new library: a save sheet names the new library package (in the
// folder stored under "CreateLibrarypath", else the Pictures folder, else the
// home folder), and after the user agrees to restart the program starts again
// with it.
class KLCreateLibraryAction : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void()>;

    explicit KLCreateLibraryAction(KLLibrarySwitch librarySwitch = {}, QObject *parent = nullptr);

    void showCreateLibraryWindowForWindow(QWidget *window, Completion completion);
    // The name the user typed, as the package it names: itself when it has
    // the library extension, else a folder of that name with the package of
    // its name inside ("Work" gives "Work/Work.libPixmosa").
    static QString packagePathForEnteredName(const QString &path);
    // The end of the sheet with the chosen package, made with the folders
    // above it. A place where it cannot be made, or the user may not read
    // and write, is refused with an alert; the library already in use needs
    // no restart. The completion runs unless the user cancels the restart.
    void createLibraryAtPath(const QString &packagePath, const Completion &completion);

private:
    KLLibrarySwitch mLibrarySwitch;
};
