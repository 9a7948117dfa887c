#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

// The library's own drags inside the program: documents ("kelvano": the
// source collection's key, then the document keys) and collections being
// reordered ("smartCollection", "newCollection": the collection's key). The
// data names the process that made it, and only that process takes it.
namespace KLLibraryDrag {

inline const QString kDocumentsType = QStringLiteral("kelvano");
inline const QString kSmartCollectionType = QStringLiteral("smartCollection");
inline const QString kNewCollectionType = QStringLiteral("newCollection");

// The MIME type a drag of the type travels under.
QString mimeType(const QString &type);
void write(QMimeData &data, const QString &type, const QStringList &keys);
// Empty for data of another process or none of the type.
QStringList read(const QMimeData *data, const QString &type);

} // namespace KLLibraryDrag
