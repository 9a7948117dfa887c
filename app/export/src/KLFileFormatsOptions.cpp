/*
 * Builds the save panel's row for choosing a file format, a label with a combo box.
 */
#include "app/export/KLFileFormatsOptions.h"

#include "KLExportStrings.h"

#include "shared/appservices/KLAppInfo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

KLFileFormatsOptions::KLFileFormatsOptions(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KLFileFormatsOptions"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    auto *row = new QFormLayout;
    mFileFormats = new QComboBox(this);
    mFileFormats->setObjectName(QStringLiteral("fileFormatsForSavePanel"));
    // The order fixes the indexes: PNG is 0, BMP is 5 and the program's own format, added after
    // the loop, is 6.
    for (const char *format : { "PNG", "JPEG", "TIFF", "PDF", "GIF", "BMP" })
        mFileFormats->addItem(QString::fromLatin1(format));
    // The own format, by the program's name.
    mFileFormats->addItem(KLAppInfo::appName().toUpper());
    row->addRow(exportString(QStringLiteral("Export_File_Format")), mFileFormats);
    layout->addLayout(row);
}
