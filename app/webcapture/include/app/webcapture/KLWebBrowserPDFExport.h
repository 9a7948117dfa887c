#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// The built-in browser's PDF export: the export panel as a sheet on the
// window, in the folder last shown ("ExportPanelDirectory"; else the home
// folder's "Documents", else the home folder) with the page's title as the
// name; the chosen path with ".pdf" added; a folder that cannot be written
// and a file that is there already are said in sheets (the second asks
// whether to replace it). The web engine prints the page to the file (its
// text stays text), and "Web-Browser Action" is posted with
// {"Export PDF": "Export PDF"}.
class KLWebBrowserPDFExport : public QObject
{
public:
    inline static const QString kExportPanelDirectoryKey = QStringLiteral("ExportPanelDirectory");

    // Prints the page to the PDF file at the path; the answer says whether
    // the file was written.
    using Printer = std::function<void(const QString &path, std::function<void(bool)> answer)>;

    KLWebBrowserPDFExport(QWidget *window, Printer printer);

    // Opens the panel with the proposed name.
    void exportWebPageAsPDF(const QString &title);
    // The panel was answered with the path (without the extension).
    void exportToChosenPath(const QString &path);
    static QString initialFolder();

private:
    void print(const QString &path);

    QPointer<QWidget> mWindow;
    Printer mPrinter;
};
