#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QRadioButton;

// The movie export dialog's options ("KLVideoExportOptions"): the format
// pop-up, the chosen format's one-line description or, for the web format,
// its cellular and WiFi choices, and the file-type pop-up. The handler
// fills and reads them.
class KLVideoExportOptions : public QWidget
{
    Q_OBJECT

public:
    explicit KLVideoExportOptions(QWidget *parent = nullptr);

    QComboBox *formatsPopUp() const { return mFormatsPopUp; }
    QComboBox *fileTypePopUp() const { return mFileTypePopUp; }
    QLabel *formatDescription() const { return mFormatDescription; }
    QWidget *webFormatsView() const { return mWebFormatsView; }
    QRadioButton *cellularWebFormatCell() const { return mCellularWebFormatCell; }
    QRadioButton *wifiWebFormatCell() const { return mWifiWebFormatCell; }

private:
    QComboBox *mFormatsPopUp = nullptr;
    QComboBox *mFileTypePopUp = nullptr;
    QLabel *mFormatDescription = nullptr;
    QWidget *mWebFormatsView = nullptr;
    QRadioButton *mCellularWebFormatCell = nullptr;
    QRadioButton *mWifiWebFormatCell = nullptr;
};
