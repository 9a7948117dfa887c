#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QWidget>
#include <functional>
#include <optional>

// The end-user agreement window, shown by the launch on the first start of a
// fresh installation or of a new version. The agreement counts as given once
// the launch has recorded the running version, which it does only after the
// user agreed, so a declined agreement is asked again at the next start.
// Return and Enter agree; Escape and closing the window decline.
class KLEulaController
{
public:
    using Completion = std::function<void(bool agreed)>;

    // True unless the launch type is 2 (update) or 3 (fresh installation).
    static bool didAgreeForEULA();
    static bool didAgreeForEULA(quint64 launchType);
    // The width of the emphasised line for the preferred language ("ja" 30,
    // "zh" 20, "pt" 76); nothing for the others, which keep the layout's.
    static std::optional<int> importantTextFieldWidth(const std::optional<QString> &language);

    KLEulaController();
    ~KLEulaController();
    KLEulaController(const KLEulaController &) = delete;
    KLEulaController &operator=(const KLEulaController &) = delete;

    // Shows the window, centred and in front; the completion hears the answer once.
    void handleEULAWithCompletionHandler(Completion completion);
    void agree();
    void decline();
    // Asks where to save the agreement as a PDF file (the desktop's save
    // dialog, over the window), then writes it there. The dialog opens in
    // the folder of the last save, or in Documents.
    void savePDF();
    // The folder the save dialog opens in.
    static QString pdfFolder();

    bool isULAVisible() const { return mIsEULAWindowVisible; }
    QWidget *window() const { return mWindow; }

private:
    void loadWindow();
    void answer(bool agreed);
    bool writePDF(const QString &path) const;

    QPointer<QWidget> mWindow;
    QPointer<QLabel> mVersionField;
    QPointer<QLabel> mImportantText;
    QPointer<QTextBrowser> mEulaTextView;
    Completion mEulaCompletion;
    bool mIsEULAWindowVisible = false;
};
