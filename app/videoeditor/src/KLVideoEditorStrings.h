#pragma once

#include <QString>

// The text of the key in the video editor's string table ("VideoEditor").
QString videoEditorString(const QString &key);
