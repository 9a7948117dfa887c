#pragma once

#include <QString>

// Appends a file as a clip at the end of the active document's movie: the
// file is registered as a movie of the project (relative to the document
// exactly when it lies inside the document's folder), its clip fitted and
// placed after the last clip, and the timeline hears that clips were added
// (action 111). Main thread.
class KLClipAddAction
{
public:
    // False when there is no movie document open or the file is no movie.
    bool addClipAtEnd(const QString &path);
};
