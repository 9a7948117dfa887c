#pragma once

#include <QString>

// The text of the key in the timeline's string table ("Timeline").
QString timelineString(const QString &key);
