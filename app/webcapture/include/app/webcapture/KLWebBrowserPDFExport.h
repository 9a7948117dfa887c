#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// The built-in browser's PDF export: the export panel as a sheet on the
// window, in the folder last shown ("ExportPanelDirectory"; else the home
// folder's "Documents", else the home folder) with the page's title as the
// name; the chosen path with ".pdf" added; a folder that cannot be written
// and a file that is there already are said in sheets (the second asks
// whether to replace it). The page's whole picture is written as a PDF of
// one page of the picture's own size, and "Web-Browser Action" is posted
// with {"Export PDF": "Export PDF"}.
class KLWebBrowserPDFExport : public QObject
{
public:
    inline static const QString kExportPanelDirectoryKey = QStringLiteral("ExportPanelDirectory");

    // picture asks for the page's whole picture when the file is to be written.
    using PictureSource = std::function<void(std::function<void(QImage)>)>;

    KLWebBrowserPDFExport(QWidget *window, PictureSource picture);

    // Opens the panel with the proposed name.
    void exportWebPageAsPDF(const QString &title);
    // The panel was answered with the path (without the extension).
    void exportToChosenPath(const QString &path);
    // Writes the picture as a PDF of one page of its size; false, logged,
    // when the file cannot be written.
    static bool writePDF(const QImage &picture, const QString &path);
    static QString initialFolder();

private:
    void exportWithPicture(const QString &path);

    QPointer<QWidget> mWindow;
    PictureSource mPicture;
};
