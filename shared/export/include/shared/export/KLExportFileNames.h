#pragma once

#include <QSet>
#include <QString>

// File names of exports, made from document names, which come from outside
// (typed names, imported file names, web page titles): always one plain path
// component, and never the name of something that is there already.
class KLExportFileNames
{
public:
    // Bytes of a name in UTF-8, before its suffix and extension: room is
    // left within the 255 bytes of a file name.
    static constexpr int kMaximumNameBytes = 200;

    KLExportFileNames() = delete;

    // The name with "/" and NUL replaced by "-", control characters left
    // out, no leading dots or blanks, no trailing blanks, at most
    // kMaximumNameBytes; "Untitled" when nothing is left.
    static QString safeFileName(const QString &name);
    // "<base>.<extension>" (no extension: "<base>"), else with " 1", " 2" …
    // after the base: the first that neither exists in the folder nor is in
    // `claimed`. The base is made safe first.
    static QString uniqueFileName(const QString &folder, const QString &baseName, const QString &extension,
                                  const QSet<QString> &claimed = {});
};
