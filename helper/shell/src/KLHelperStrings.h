#pragma once

#include <QString>
#include <QVariantList>

// The texts of the helper's alerts, by key in its string table "Helper"; a
// missing key is shown as it is.
QString localizedHelperString(const QString &key);
QString formattedHelperString(const QString &key, const QVariantList &arguments);
// An alert of the helper with its one button "OK", shown through the alert
// queue once the current work is done: the caller (a handler of a call over
// the link among them) goes on at once, and the same alert is never shown
// twice at a time.
void showHelperAlert(const QString &title, const QString &message);
// A notice of the helper that waits for no answer: the program goes on while it shows.
void showHelperNotice(const QString &title, const QString &message);
