#pragma once

#include <QString>
#include <QVariantList>

// The texts of web capture, by key in its string table "WebCapture"; a
// missing key is shown as it is.
QString localizedWebCaptureString(const QString &key);
QString formattedWebCaptureString(const QString &key, const QVariantList &arguments);
