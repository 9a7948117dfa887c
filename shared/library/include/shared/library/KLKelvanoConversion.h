#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QStringList>

// Documents and libraries of the product's earlier name ("kelvano" bundles in
// a "libKelvano" package) made into this program's own: the description is
// renamed, the view state rewritten with the earlier-product mark (the mark
// alone when the old one cannot be read) and every other file copied. Each
// copied file is a file of its own (a clone of its blocks where the file
// system has them, never a hard link), so a later change in one library
// never reaches the other. Symbolic links of the source are left out, never
// followed. A conversion is whole or fails: what was written of a failed one
// is removed.
//
// Errors: those of the file system (FileUtilities::DiskFullError when the
// volume runs full) or kConversionErrorDomain.
class KLKelvanoConversion
{
public:
    // What the bundle is converted for: an import writes the mark as a
    // boolean and keeps the image scale of every document; a migration
    // writes the mark as the integer 1 and keeps the scale of images only.
    enum class Purpose { Import,
                         Migration };

    static constexpr qint64 kMaximumPropertiesBytes = qint64(4) * 1024 * 1024;

    // Converts the bundle at source into a new bundle at destination (where
    // nothing may be).
    static platform::Error convertBundle(const QString &source, const QString &destination, Purpose purpose);

    // Copies the earlier package into a new package at destination (which
    // must not exist yet): its database files under this program's names,
    // each with the journal beside it, every document of "Images" and
    // "Videos" converted. A package without any of those entries is no
    // library and fails.
    static platform::Error copyKelvanoLibrary(const QString &source, const QString &destination);
    // The steps of copyKelvanoLibrary(): one, plus the entries of every
    // top-level folder but "Database".
    static qint64 migrationItemCount(const QString &source);
    // The documents of the earlier package that have something in their
    // "Original" folder: the bundles of every top-level folder but "Database".
    static QStringList documentsWithOriginals(const QString &packagePath);

    // The bundle's folder name in this program: its name without extension
    // and the document extension.
    static QString convertedBundleName(const QString &bundleName);
};

inline const QString kConversionErrorDomain = QStringLiteral("KLKelvanoConversionErrorDomain");
