/*
 * Shows the licence agreement in a dialog built once by the constructor and hands the user's yes
 * or no to a completion. handleEULAWithCompletionHandler() stores the completion and shows the
 * window; the buttons, Escape and closing the window lead to agree() or decline(), and both go
 * through answer(), which runs a stored completion at most once. The text is read from the bundle
 * for the window and again for a PDF. Whether agreement counts as given is worked out from the
 * launch type alone, not from a stored answer.
 */
#include "app/shell/KLEulaController.h"

#include "KLShellLogging.h"
#include "KLShellStrings.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/utilities/KLUtilities.h"

#include "platform/foundation/Bundle.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

constexpr QSize kWindowSize(640, 560);
// The folder the agreement was last saved in.
const QString kLastAgreementFolder = QStringLiteral("LastAgreementFolder");

QString agreementText()
{
    // A missing or unreadable resource gives an empty text and a warning, so the window still
    // opens, with an empty text view.
    const QString path = platform::Bundle::mainBundle().pathForResource(QStringLiteral("EULA"), QStringLiteral("html"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcShell).noquote() << "the bundle has no agreement text (EULA.html)";
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

bool KLEulaController::didAgreeForEULA()
{
    return didAgreeForEULA(KLAppStatus::appStatus().launchType());
}

// False for an update and a fresh installation; every other launch type counts as agreed.
bool KLEulaController::didAgreeForEULA(quint64 launchType)
{
    return launchType != KLLaunchType::Update && launchType != KLLaunchType::FreshInstallation;
}

// Minimum width for the important text, by exact language code. No language, or a code not listed
// here, gives no value, and the caller then leaves the label's width alone.
std::optional<int> KLEulaController::importantTextFieldWidth(const std::optional<QString> &language)
{
    if (language == QStringLiteral("ja"))
        return 30;
    if (language == QStringLiteral("zh"))
        return 20;
    if (language == QStringLiteral("pt"))
        return 76;
    return std::nullopt;
}

KLEulaController::KLEulaController()
{
    loadWindow();
}

KLEulaController::~KLEulaController()
{
    // The dialog has no parent to delete it, so it is deleted here, and the labels and buttons
    // inside go with it.
    delete mWindow;
}

void KLEulaController::loadWindow()
{
    // A dialog, so that Return and Enter press the default button (Agree), and
    // closing the window or Escape (a rejection) declines.
    auto *window = new QDialog(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("KLEula"));
    window->setWindowTitle(formattedShellString(QStringLiteral("EulaAgreement"), { KLAppInfo::appName() }));
    auto *layout = new QVBoxLayout(window);

    auto *heading = new QLabel(formattedShellString(QStringLiteral("EULA_HEADING"), { KLAppInfo::appName() }), window);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // Scales the platform's own size, so a 10 point label font becomes 13 points.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    mVersionField = new QLabel(window);
    layout->addWidget(mVersionField);

    mEulaTextView = new QTextBrowser(window);
    QFont textFont = QApplication::font();
    textFont.setPointSize(12);
    mEulaTextView->setFont(textFont);
    mEulaTextView->setHtml(agreementText());
    // The stretch of 1 gives spare height to the agreement when the window grows; the other rows
    // have none.
    layout->addWidget(mEulaTextView, 1);

    mImportantText = new QLabel(localizedShellString(QStringLiteral("EULA_IMPORTANT")), window);
    mImportantText->setWordWrap(true);
    QFont importantFont = mImportantText->font();
    importantFont.setBold(true);
    mImportantText->setFont(importantFont);
    layout->addWidget(mImportantText);

    // The box's own accepted and rejected signals are not connected. Each button acts through its
    // clicked signal, and the roles serve to place the buttons in the platform's order.
    auto *buttons = new QDialogButtonBox(window);
    QPushButton *save = buttons->addButton(localizedShellString(QStringLiteral("EULA_SAVE_PDF")),
                                           QDialogButtonBox::ActionRole);
    QPushButton *decline = buttons->addButton(localizedShellString(QStringLiteral("EULA_DECLINE")),
                                              QDialogButtonBox::RejectRole);
    QPushButton *agree = buttons->addButton(localizedShellString(QStringLiteral("EULA_AGREE")),
                                            QDialogButtonBox::AcceptRole);
    agree->setDefault(true);
    save->setObjectName(QStringLiteral("savePDF"));
    decline->setObjectName(QStringLiteral("decline"));
    agree->setObjectName(QStringLiteral("agree"));
    QObject::connect(save, &QPushButton::clicked, window, [this] { savePDF(); });
    QObject::connect(decline, &QPushButton::clicked, window, [this] { this->decline(); });
    QObject::connect(agree, &QPushButton::clicked, window, [this] { this->agree(); });
    // Escape and the close box never click the Decline button, so the dialog's rejection needs a
    // connection of its own.
    QObject::connect(window, &QDialog::rejected, window, [this] { this->decline(); });
    layout->addWidget(buttons);
    window->resize(kWindowSize);
    mWindow = window;
}

// Can be called again on the same window. The completion is stored before the window is shown, so
// an answer finds it in place; one still waiting from an earlier call is replaced without being
// run.
void KLEulaController::handleEULAWithCompletionHandler(Completion completion)
{
    if (const std::optional<int> width = importantTextFieldWidth(PreferredLanguageIdentifier()))
        mImportantText->setMinimumWidth(*width);
    mEulaCompletion = std::move(completion);
    mVersionField->setText(formattedShellString(QStringLiteral("APP_VERSION"), { KLAppInfo::applicationVersionString() }));
    // Centres the window in the area free of panels and docks. On a free area of 1920 by 1080 the
    // centre is (959, 539), a 640 by 560 window has its own at (319, 279), and the window moves to
    // (640, 260).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        mWindow->move(screen->availableGeometry().center() - mWindow->rect().center());
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
    mIsEULAWindowVisible = true;
}

void KLEulaController::agree()
{
    mIsEULAWindowVisible = false;
    // hide() does not emit rejected, so agreeing does not also run decline().
    mWindow->hide();
    answer(true);
}

void KLEulaController::decline()
{
    answer(false);
}

void KLEulaController::answer(bool agreed)
{
    // The member is emptied before the call, so a second answer finds nothing to run, and the
    // completion may itself ask for the agreement again without its new completion being lost.
    if (Completion completion = std::exchange(mEulaCompletion, {}))
        completion(agreed);
}

// Tries the last used folder, then Documents, then the home folder. A remembered folder that has
// since been removed is passed over.
QString KLEulaController::pdfFolder()
{
    const QString last = KLUserDefaults::stringForKey(kLastAgreementFolder);
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void KLEulaController::savePDF()
{
    auto *panel = new QFileDialog(mWindow, localizedShellString(QStringLiteral("EULA_SAVE_PDF")));
    // The panel outlives this method because open() returns at once; it deletes itself when
    // closed.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setNameFilter(QStringLiteral("PDF (*.pdf)"));
    panel->setDefaultSuffix(QStringLiteral("pdf"));
    panel->setDirectory(pdfFolder());
    panel->selectFile(formattedShellString(QStringLiteral("EULA_FILE"), { KLAppInfo::appName() }));
    panel->setWindowModality(Qt::WindowModal);
    QObject::connect(panel, &QFileDialog::fileSelected, mWindow, [this](const QString &path) {
        // The folder is remembered before writing, so the next panel starts there even when this
        // write fails.
        KLUserDefaults::setObject(QFileInfo(path).absolutePath(), kLastAgreementFolder);
        if (!writePDF(path))
            qCWarning(lcShell).noquote() << "the agreement could not be written to" << path;
    });
    panel->open();
}

// Lays the agreement out afresh for the page instead of using the text view's document. False
// means the file could not be opened; an existing file is emptied first.
bool KLEulaController::writePDF(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QPdfWriter writer(&file);
    writer.setTitle(mWindow->windowTitle());
    writer.setCreator(KLAppInfo::appName());
    QTextDocument document;
    document.setHtml(agreementText());
    document.print(&writer);
    return true;
}
