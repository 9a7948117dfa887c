/*
 * Lets the user pick a target file in a save panel and has the injected printer write the page
 * there as a PDF. The steps run one after another without blocking: the panel's finished signal
 * leads to checks on the chosen path, these lead to an alert, a replace question or straight to
 * printing, and the printer reports back through a callback. Context objects and guarded pointers
 * tie the later steps to the exporter, so none of them runs on a destroyed one.
 */
#include "app/webcapture/KLWebBrowserPDFExport.h"

#include "KLWebCaptureLog.h"
#include "KLWebCaptureStrings.h"

#include "app/ui/KLErrorHandler.h"

#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/NSAlertExtension.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace {

constexpr int kSheetDelayMs = 200;
constexpr int kExportDelayMs = 10;

} // namespace

KLWebBrowserPDFExport::KLWebBrowserPDFExport(QWidget *window, Printer printer)
    : mWindow(window), mPrinter(std::move(printer))
{
}

QString KLWebBrowserPDFExport::initialFolder()
{
    // A stored folder wins. Without one the choice is Documents if that is a directory, otherwise
    // the home folder.
    const QString stored = KLUserDefaults::stringForKey(kExportPanelDirectoryKey);
    if (!stored.isEmpty())
        return stored;
    const QString documents = QDir::homePath() + QStringLiteral("/Documents");
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void KLWebBrowserPDFExport::exportWebPageAsPDF(const QString &title)
{
    auto *panel = new QFileDialog(mWindow, localizedWebCaptureString(QStringLiteral("Export")));
    // The panel is opened without blocking and no code here deletes it, so it has to delete itself
    // on closing.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowModality(Qt::WindowModal);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setLabelText(QFileDialog::FileName, localizedWebCaptureString(QStringLiteral("Export:")));
    panel->setLabelText(QFileDialog::Accept, localizedWebCaptureString(QStringLiteral("Export")));
    panel->setDirectory(initialFolder());
    panel->selectFile(title);
    connect(panel, &QFileDialog::finished, this, [this, panel](int result) {
        // Runs for every result, so a cancelled panel also changes the folder that initialFolder()
        // offers next time.
        KLUserDefaults::setObject(panel->directory().absolutePath(), kExportPanelDirectoryKey);
        if (result == QDialog::Accepted && !panel->selectedFiles().isEmpty())
            exportToChosenPath(panel->selectedFiles().first());
    });
    panel->open();
}

void KLWebBrowserPDFExport::exportToChosenPath(const QString &chosen)
{
    // The suffix is added to whatever was chosen: "/tmp/Notes" becomes "/tmp/Notes.pdf". The
    // checks below use this final path, the one handed to the printer.
    const QString path = chosen + QStringLiteral(".pdf");
    const QFileInfo target(path);
    // Tests the folder, not the file. A folder that does not exist counts as not writable too and
    // ends the export here.
    if (!QFileInfo(target.absolutePath()).isWritable()) {
        // The delay lets the panel's finished handler return before the next sheet opens.
        QTimer::singleShot(kSheetDelayMs, this, [this] {
            KLErrorHandler::indicateErrorConditionWithTitle(
                localizedWebCaptureString(QStringLiteral("FOLDER_IS_WRITE_PROTECTED_ERROR_STRING_WHILE_RENAME")),
                localizedWebCaptureString(QStringLiteral("FOLDER_IS_WRITE_PROTECTED_ERROR_STRING_WHILE_RENAME_MSG")),
                localizedWebCaptureString(QStringLiteral("OK")), QString(), QString(), mWindow);
        });
        return;
    }
    if (target.exists()) {
        // completeBaseName() drops the last suffix only, so for "Notes.v2.pdf" the question names
        // "Notes.v2".
        QTimer::singleShot(kSheetDelayMs, this, [this, path, name = target.completeBaseName()] {
            std::unique_ptr<QMessageBox> question = NSAlertExtension::klAlertWithMessageText(
                localizedWebCaptureString(QStringLiteral("Replace document title")),
                localizedWebCaptureString(QStringLiteral("Replace")), localizedWebCaptureString(QStringLiteral("Cancel")),
                QString(), formattedWebCaptureString(QStringLiteral("Replace document msg"), { name }));
            // The answer can arrive after the exporter is gone, and this callback has no context
            // object that would cancel it.
            QPointer<KLWebBrowserPDFExport> self(this);
            NSAlertExtension::klBeginSheetModalForWindow(std::move(question), mWindow, [self, path](qint64 answer) {
                if (self && answer == NSAlertExtension::kAlertFirstButtonReturn)
                    QTimer::singleShot(kExportDelayMs, self, [self, path] { self->print(path); });
            });
        });
        return;
    }
    QTimer::singleShot(kExportDelayMs, this, [this, path] { print(path); });
}

void KLWebBrowserPDFExport::print(const QString &path)
{
    QPointer<KLWebBrowserPDFExport> self(this);
    mPrinter(path, [self, path](bool written) {
        if (!self)
            return;
        if (!written) {
            qCWarning(lcWebCapture).noquote() << "the page could not be printed to" << path;
            KLErrorHandler::indicateErrorConditionWithTitle(
                localizedWebCaptureString(QStringLiteral("PDF_EXPORT_FAILED")), path,
                localizedWebCaptureString(QStringLiteral("OK")), QString(), QString(), self->mWindow);
            return;
        }
        // Posted only once the printer reports success; a failed or cancelled export leaves no
        // event.
        KLAnalyticsSink::post(QStringLiteral("Web-Browser Action"), { { QStringLiteral("Export PDF"), QStringLiteral("Export PDF") } });
    });
}
