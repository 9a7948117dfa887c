/*
 * Builds a form of movie export choices: a format pop-up with a greyed description under it, a
 * pair of radio buttons that starts hidden, and a file type pop-up. The constructor only lays out
 * the widgets: it adds no items, checks no button and connects no signals. Qt's parent chain owns
 * every widget, so nothing is deleted by hand.
 */
#include "app/export/KLVideoExportOptions.h"

#include "KLExportStrings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

KLVideoExportOptions::KLVideoExportOptions(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KLVideoExportOptions"));
    auto *form = new QFormLayout(this);
    form->setContentsMargins(0, 8, 0, 0);
    mFormatsPopUp = new QComboBox(this);
    mFormatsPopUp->setObjectName(QStringLiteral("mFormatsPopUp"));
    form->addRow(exportString(QStringLiteral("Export_Movie_Format")), mFormatsPopUp);

    mFormatDescription = new QLabel(this);
    mFormatDescription->setObjectName(QStringLiteral("mFormatDescription"));
    mFormatDescription->setWordWrap(true);
    mFormatDescription->setEnabled(false);
    // The empty label text keeps the description in the field column, directly under the pop-up.
    form->addRow(QString(), mFormatDescription);

    mWebFormatsView = new QWidget(this);
    mWebFormatsView->setObjectName(QStringLiteral("mWebFormatsView"));
    auto *cells = new QHBoxLayout(mWebFormatsView);
    cells->setContentsMargins(0, 0, 0, 0);
    mCellularWebFormatCell = new QRadioButton(exportString(QStringLiteral("WebFormatCellular")), mWebFormatsView);
    mCellularWebFormatCell->setObjectName(QStringLiteral("mCellularWebFormatCell"));
    mWifiWebFormatCell = new QRadioButton(exportString(QStringLiteral("WebFormatWiFi")), mWebFormatsView);
    mWifiWebFormatCell->setObjectName(QStringLiteral("mWifiWebFormatCell"));
    auto *group = new QButtonGroup(mWebFormatsView);
    // Added without ids, the buttons get Qt's automatic negative ones, -2 and then -3; checkedId()
    // is -1 while neither is checked.
    group->addButton(mCellularWebFormatCell);
    group->addButton(mWifiWebFormatCell);
    cells->addWidget(mCellularWebFormatCell);
    cells->addWidget(mWifiWebFormatCell);
    cells->addStretch();
    form->addRow(QString(), mWebFormatsView);
    // An explicit hide outlasts showing the parent, so the row appears only after its own show().
    mWebFormatsView->hide();

    mFileTypePopUp = new QComboBox(this);
    mFileTypePopUp->setObjectName(QStringLiteral("mFileTypePopUp"));
    form->addRow(exportString(QStringLiteral("Export_Movie_File_Type")), mFileTypePopUp);
}
