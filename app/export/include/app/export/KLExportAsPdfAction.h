#pragma once

#include "shared/export/KLPDFExporterDatasource.h"

#include "platform/foundation/Error.h"

#include <QFileDialog>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class KLPDFExporter;
class KLProgressUIController;
class QWidget;

// Export as PDF: the selected image documents as one PDF file, a page each
// with the capture and its annotations (KLPDFExporter). The save dialog opens
// where the last one left off ("SaveAsPanelDirectory"); the file is written
// on a thread of its own under a progress sheet with Cancel. Each page's
// picture is rendered on the main thread from its document, loaded through
// the load service for that page and given back afterwards. A failed write
// is told and leaves no file. The completion runs once, whatever the end.
//
// The caller keeps the action (a std::shared_ptr) until its completion has
// run. Main thread, except the data source's answers.
class KLExportAsPdfAction : public KLPDFExporterDatasource, public std::enable_shared_from_this<KLExportAsPdfAction>
{
public:
    // The dialogs show on the window (the main window when none is given).
    explicit KLExportAsPdfAction(QWidget *window = nullptr);
    ~KLExportAsPdfAction() override;

    // Images selected, none a movie, in the library (1) or the editor (2).
    static bool canExecuteExportAction(qint64 layout);
    static bool shouldEnableExportForLayout(qint64 layout) { return canExecuteExportAction(layout); }

    // Asks for the file for the engine's selection, then writes it.
    void handleExportWithCompletionHandler(std::function<void()> completion);
    // Writes the documents, in their order, as the PDF file at the path.
    void exportDocumentsToPath(const QStringList &documentKeys, const QString &pdfPath);
    void setCompletionHandler(std::function<void()> completion) { mCompletionHandler = std::move(completion); }

    const QStringList &documentKeys() const { return mDocumentKeys; }
    QFileDialog *savePanel() const { return mSavePanel; }
    KLProgressUIController *progressController() const { return mProgressController.get(); }

    // From the exporter's thread.
    qsizetype numberOfImages() override;
    platform::Result<QImage> imageAtIndex(qsizetype index) override;

private:
    void savePanelDidEnd(int response);
    void exportDidEnd(const platform::Error &error);
    QWidget *window() const;

    QPointer<QWidget> mWindow;
    QPointer<QFileDialog> mSavePanel;
    QStringList mDocumentKeys;
    std::shared_ptr<KLPDFExporter> mExporter;
    std::unique_ptr<KLProgressUIController> mProgressController;
    std::function<void()> mCompletionHandler;
};
