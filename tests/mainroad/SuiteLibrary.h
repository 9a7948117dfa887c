#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// What the suite keeps on disk in the home of the test that runs now, as a
// fresh install keeps it, read whatever desktop the programs ran on.
namespace mainroad {

// The library package the main application keeps its captures in, in the user's pictures.
QString libraryPath();
QString databasePath();
// The documents of the library database: key, name, type, in the order they were added.
QList<QStringList> documentRows();
// The picture of the library's document at the index, as its bundle holds
// it, once it is there (a failure of the test when it never comes).
QImage capturedPicture(qsizetype index);
// Every entry of the library's Images folder, hidden ones too.
QStringList imageFolderEntries();
// The files of the helper's queue for the main application, those it handed
// over and keeps until the library holds them too.
QStringList helperQueueFiles();
// The settings of the main application as if no version had run here before,
// so that its next start is a first start; whether they were written.
bool forgetEarlierStart();

} // namespace mainroad
