#pragma once

#include "app/import/KLImportHandler.h"

#include <QStringList>

#include <memory>

class QMimeData;

// The import from the clipboard: copied files (movies, and images whose
// content the image reader knows) go through the import; else the picture on
// the clipboard becomes one imported image document at once.
class KLClipboardImportAction
{
public:
    static bool canExecute();
    static bool isValidKelvanoImportFormat(const QString &path);
    // The valid files of the clipboard's file list, in order.
    static QStringList validPaths(const QMimeData &data);

    void executeAction();

private:
    std::unique_ptr<KLImportHandler> mImportHandler;
};
