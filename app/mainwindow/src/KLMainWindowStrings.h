#pragma once

#include <QString>
#include <QVariantList>

// The main window's texts: the table "MainWindow" of the main bundle, the
// key itself when it is missing.
QString localizedMainWindowString(const QString &key);
QString formattedMainWindowString(const QString &key, const QVariantList &arguments);
