#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

// Fonts and cursors need an application object: made once, offscreen unless
// the environment says otherwise, and kept until the process ends.
inline void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pixmosa_bench";
    static char *argv[] = { name, nullptr };
    new QGuiApplication(argc, argv);
}
