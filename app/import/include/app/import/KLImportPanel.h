#pragma once

#include <QStringList>

class QWidget;

// The open panel of File > Import…: several files at once, from the
// Pictures folder on, the files the library takes offered first and every
// file last.
class KLImportPanel
{
public:
    KLImportPanel() = delete;

    // The panel's filters, in the order it offers them: pictures and movies,
    // pictures, movies, all files.
    static QStringList nameFilters();
    // The files chosen; empty when the panel was cancelled.
    static QStringList choosePaths(QWidget *parent);
};
