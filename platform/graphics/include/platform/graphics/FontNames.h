#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The font a stored font name stands for. Names are those documents and
// style records store: a family with its blanks removed, optionally followed
// by "-" and a style ("DejaVuSans-Bold", "Kanit-Regular", "Helvetica"); plain
// family names ("DejaVu Sans") are read too. An installed family and style
// are matched ignoring blanks and case; a family that is not installed is
// kept as the font's family, so the font database's fallback applies.
QFont fontWithName(const QString &name, qreal pointSize);

} // namespace platform
