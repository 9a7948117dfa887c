#pragma once

#include <QWidget>

class QComboBox;

// The export dialog's options ("KLFileFormatsOptions"): the file-format
// pop-up, whose positions are the export format codes 0 PNG, 1 JPEG, 2
// TIFF, 3 PDF, 4 GIF, 5 BMP and 6 the document bundle (titled with the
// program's name in capitals), above the room of the size fields.
class KLFileFormatsOptions : public QWidget
{
    Q_OBJECT

public:
    explicit KLFileFormatsOptions(QWidget *parent = nullptr);

    QComboBox *fileFormatsForSavePanel() const { return mFileFormats; }

private:
    QComboBox *mFileFormats = nullptr;
};
