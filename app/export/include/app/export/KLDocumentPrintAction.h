#pragma once

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class KLImageDocument;
struct KLPrintInfo;
class KLPrintPanelAcessoryController;
class QPrintDialog;
class QPrinter;
class QWidget;

// The Print command: the image documents selected, one after another, each
// rendered with its annotations (KLDocumentPrintRenderer), through the desktop's print dialog
// (the printers of CUPS and "Print to File (PDF)") with a page of its own
// that chooses between the canvas fitted to the paper and its natural size
// over several sheets. A document that had to be loaded is given back once
// the print ended. The completion runs once, whether the user printed or
// cancelled.
//
// The caller keeps the action (a std::shared_ptr) until its completion has run.
// Main thread.
class KLDocumentPrintAction : public std::enable_shared_from_this<KLDocumentPrintAction>
{
public:
    // The dialog shows on the window (the main window when none is given).
    // The settings are the owner's, kept from one print to the next.
    explicit KLDocumentPrintAction(KLPrintInfo &printInfo, QWidget *window = nullptr);
    ~KLDocumentPrintAction();

    // Outside the capture layouts and the crop, with an image selected.
    static bool shouldEnable();

    void executeWithCompletionHandler(std::function<void()> completion);
    // The dialog and its page of options while it is open.
    QPrintDialog *printPanel() const;
    KLPrintPanelAcessoryController *accessory() const;
    void didCompletePrintOperation();

private:
    void openPrintPanel();
    void printAccepted();

    KLPrintInfo &mPrintInfo;
    QPointer<QWidget> mWindow;
    std::unique_ptr<QPrinter> mPrinter;
    QPointer<QPrintDialog> mPrintPanel;
    QPointer<KLPrintPanelAcessoryController> mAccessory;
    QList<std::shared_ptr<KLImageDocument>> mDocuments;
    // The documents loaded for the print, given back once it is over.
    QList<std::shared_ptr<KLImageDocument>> mLoadedHere;
    std::function<void()> mCompletionHandler;
};
