#include "app/import/KLImportPanel.h"

#include "KLImportStrings.h"

#include "shared/appservices/KLAppInfo.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace {

// "Name (*.PNG *.png …)": each extension as the library lists it, in both
// cases where it lists both, since some panels match names case by case.
QString filter(const QString &nameKey, const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    return formattedImportString(nameKey) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

QStringList pictureExtensions()
{
    QStringList pictures = KLAppInfo::supportedImageFiles();
    // Document bundles are folders: the panel picks files.
    pictures.removeIf([](const QString &extension) { return KLAppInfo::isCompatibleAppExtension(extension); });
    return pictures;
}

} // namespace

QStringList KLImportPanel::nameFilters()
{
    return { filter(QStringLiteral("Import filter pictures and movies"), pictureExtensions() + KLAppInfo::supportedMovieFiles()),
             filter(QStringLiteral("Import filter pictures"), pictureExtensions()),
             filter(QStringLiteral("Import filter movies"), KLAppInfo::supportedMovieFiles()),
             formattedImportString(QStringLiteral("Import filter all files")) + QStringLiteral(" (*)") };
}

QStringList KLImportPanel::choosePaths(QWidget *parent)
{
    const QStringList filters = nameFilters();
    return QFileDialog::getOpenFileNames(parent, formattedImportString(QStringLiteral("Import panel title")),
                                         QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                         filters.join(QStringLiteral(";;")));
}
