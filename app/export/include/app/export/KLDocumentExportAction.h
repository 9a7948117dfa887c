#pragma once

#include "QFRequest/QFRequestDelegate.h"

#include "platform/foundation/Error.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class KLDocument;
class KLDocumentExportTask;
class KLFileFormatsOptions;
class KLImageDocument;
class KLMovieDocument;
class KLResizeDocumentImageController;
class KLVideoExportHandler;
class QComboBox;
class QFileDialog;
class QWidget;
namespace platform {
class OperationQueue;
}

// The export and save-as command of the main menu and the library browser:
// for an image, a save dialog with the format pop-up (the six image formats
// and the document bundle) and the optional new pixel size, remembering the
// format ("FileFormat") and the folder ("SaveAsPanelDirectory"); the image is
// exported by a KLDocumentExportTask of one document, from a resized
// temporary copy when the size was changed. A movie is checked for missing
// media and a missing recording; an unedited one is exported as a copy of its
// recording, an edited one is rendered from its project by a
// KLVideoExportHandler (its dialog, progress sheet and alerts).
//
// The caller keeps the command (a std::shared_ptr) until its completion has run.
// Main thread.
class KLDocumentExportAction : public QFRequestDelegate, public std::enable_shared_from_this<KLDocumentExportAction>
{
public:
    enum Sender : qint32 { kMenuSender = 1,
                           kLibraryBrowserSender = 2 };
    enum ExportMode : quint64 { kSaveAsMode = 0,
                                kExportMode = 1 };
    using Document = std::shared_ptr<KLDocument>;

    inline static const QString kDefaultFileFormat = QStringLiteral("FileFormat");
    inline static const QString kSaveAsPanelDirectory = QStringLiteral("SaveAsPanelDirectory");
    // The pop-up's position of the document bundle.
    static constexpr int kDocumentFormatIndex = 6;

    // The dialogs show on the window (the main window when none is given).
    explicit KLDocumentExportAction(QWidget *window = nullptr);
    ~KLDocumentExportAction() override;

    quint64 exportMode() const { return mExportMode; }
    void setExportMode(quint64 mode) { mExportMode = mode; }

    static bool shouldEnableForExportMode(quint64 mode, qint32 sender);
    // The documents the command is for: in the library those selected; in the
    // editor the open one for the menu, those selected for the browser.
    static QList<Document> targetDocuments(qint32 sender);

    // Runs the command; the completion runs once, when it is over.
    void handleExportWithSender(qint32 sender, std::function<void()> completion);
    // The dialog while it is open.
    QFileDialog *savePanel() const;
    QComboBox *fileFormatsForSavePanel() const;
    KLResizeDocumentImageController *resizeImageController() const { return mResizeImageController.get(); }
    // The running render of an edited movie.
    KLVideoExportHandler *exportHandler() const { return mExportHandler.get(); }
    // The pop-up's choice.
    void fileFormatTypeChanged(int index);
    void savePanelDidEnd(int response);
    void putupWriteErrorMsg();
    // The usage event of an export: 0 an image, 1 a movie.
    static void postExportCount(int kind);
    // A save dialog whose texts say "Export" instead of "Save".
    static QFileDialog *exportPanel(QWidget *parent);
    // Where the save dialogs open: the folder of the last one
    // ("SaveAsPanelDirectory"), else the user's documents folder, else the home.
    static QString savePanelFolder();
    // The program's main window, where the dialogs show by default.
    static QWidget *appWindow();

    void didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                            const std::shared_ptr<QFRequestProtocol> &request) override;
    void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                          const std::shared_ptr<QFRequestProtocol> &request) override;

private:
    void exportVideoWithShowFormats(const Document &document);
    void exportMovieToChosenFile(const Document &document, int response);
    void openVideoExportHandler(const std::shared_ptr<KLMovieDocument> &movie);
    void openMovieCopyPanel(const std::shared_ptr<KLMovieDocument> &movie);
    static void showMissingMediaAlert();
    void openImagePanel(const std::shared_ptr<KLImageDocument> &document);
    int addFormatOptions(QFileDialog &panel);
    void openFolderPanel(const QList<Document> &documents);
    void folderPanelDidEnd(const QList<Document> &documents, int response);
    bool refusesUnwritableFolder(const QString &folder, const Document &duplicate);
    void runExportTask(const QStringList &documentKeys, const QString &folder, const QString &fileName, bool replaces,
                       const Document &duplicate);
    void exportImage(const Document &document, const Document &duplicate);
    void exportFromResizedDuplicate(const std::shared_ptr<KLImageDocument> &document);
    void taskDidEnd(bool success, const platform::Error &error, const Document &duplicate);
    void showExportFailure(const platform::Error &error);
    QWidget *window() const;
    void finish();

    quint64 mExportMode = kSaveAsMode;
    qint32 mSender = kMenuSender;
    QPointer<QWidget> mWindow;
    QPointer<QFileDialog> mSavePanel;
    QPointer<KLFileFormatsOptions> mFileFormatsViewForSavePanel;
    std::unique_ptr<KLResizeDocumentImageController> mResizeImageController;
    std::shared_ptr<KLDocumentExportTask> mImageExportHandler;
    std::shared_ptr<KLVideoExportHandler> mExportHandler;
    std::unique_ptr<platform::OperationQueue> mMovieQueue;
    Document mTargetDocument;
    QString mChosenPath;
    int mChosenFormat = 0;
    std::function<void()> mCompletion;
};
