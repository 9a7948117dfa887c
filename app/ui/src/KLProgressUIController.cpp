#include "app/ui/KLProgressUIController.h"

#include "app/ui/KLCustomProgressIndicator.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/ResponderChain.h"
#include "shared/appservices/KLAppInfo.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kProgressTable = QStringLiteral("Progress");
constexpr int kDatabaseMigrationType = 11;
constexpr int kActiveBrowserCaptureType = 10;

QString localized(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), kProgressTable);
}

QString messageKey(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral("IMPORTING");
    case 1:
        return QStringLiteral("EXPORTING");
    case 4:
        return QStringLiteral("Adding image");
    case 5:
        return QStringLiteral("Building database");
    case 6:
        return QStringLiteral("COPY_MESSAGE_STRING");
    case 7:
        return QStringLiteral("PASTE_MESSAGE_STRING");
    case 8:
        return QStringLiteral("DELETE_MESSAGE_STRING");
    case 9:
        return QStringLiteral("PACKAGING_LIBRARY_STRING");
    case kActiveBrowserCaptureType:
        return QStringLiteral("Active Browser Capture Message");
    case kDatabaseMigrationType:
        return QStringLiteral("DATABASE_MIGRATION_STRING");
    case 12:
        return QStringLiteral("AddVideoToProject");
    default:
        return QStringLiteral("COPYING");
    }
}

// The sheet's window. Escape and the window's close button are the cancel
// button of a job that can be cancelled; they do nothing while the job runs
// on otherwise.
class ProgressSheet : public QDialog
{
public:
    std::function<void()> cancel;

    void reject() override
    {
        if (cancel)
            cancel();
    }
};

struct KLProgressWindowOutlets
{
    KLCustomProgressIndicator *progressIndicator = nullptr;
    QPushButton *cancelButton = nullptr;
    QLabel *progressTextField = nullptr;
};

// The sheet: the message above the bar, the cancel button at the right
// under it.
ProgressSheet *buildKLProgressWindow(KLProgressWindowOutlets &outlets)
{
    auto *sheet = new ProgressSheet;
    sheet->setWindowFlag(Qt::Sheet);
    sheet->setMinimumWidth(360);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(10);
    outlets.progressTextField = new QLabel;
    outlets.progressTextField->setWordWrap(true);
    layout->addWidget(outlets.progressTextField);
    outlets.progressIndicator = new KLCustomProgressIndicator;
    outlets.progressIndicator->setFixedHeight(10);
    layout->addWidget(outlets.progressIndicator);
    outlets.cancelButton = new QPushButton(localized(QStringLiteral("Cancel")));
    layout->addWidget(outlets.cancelButton, 0, Qt::AlignRight);
    return sheet;
}

} // namespace

KLProgressUIController::KLProgressUIController() = default;

KLProgressUIController::KLProgressUIController(QWidget *window) : mSheetWindow(window)
{
}

KLProgressUIController::~KLProgressUIController() = default;

KLDatabaseBuildTask::ProgressSheetFactory KLProgressUIController::sheetsForWindow(QWidget *window)
{
    QPointer<QWidget> base(window);
    return [base]() -> std::unique_ptr<KLBuildProgressSheet> { return std::make_unique<KLProgressUIController>(base); };
}

void KLProgressUIController::loadWindow()
{
    KLProgressWindowOutlets outlets;
    ProgressSheet *sheet = buildKLProgressWindow(outlets);
    sheet->cancel = [this] {
        if (mCancellable)
            cancelProcessing();
    };
    mProgressIndicator = outlets.progressIndicator;
    mCancelButton = outlets.cancelButton;
    mProgressTextField = outlets.progressTextField;
    QObject::connect(mCancelButton, &QPushButton::clicked, sheet, [this] { cancelProcessing(); });
    QObject::connect(sheet, &QDialog::finished, sheet, [this](int returnCode) {
        if (!mProgressCompletionHandler)
            return;
        const CompletionHandler handler = std::move(mProgressCompletionHandler);
        mProgressCompletionHandler = nullptr;
        handler(returnCode == kCancelledReturnCode);
    });
    setWindow(sheet);
}

void KLProgressUIController::windowDidLoad()
{
    mCancelButton->setVisible(mCancellable);
    mProgressIndicator->setMaxValue(mMaxValue);
    mProgressIndicator->setMinValue(mMinValue);
    mProgressIndicator->setDoubleValue(mCurrentValue);
    kl_updateProgressString();
}

void KLProgressUIController::setProgressType(int type)
{
    mProgressType = type;
}

void KLProgressUIController::setMinValue(double value)
{
    mMinValue = value;
    if (mProgressIndicator)
        mProgressIndicator->setMinValue(value);
}

void KLProgressUIController::setMaxValue(double value)
{
    mMaxValue = value;
    if (mProgressIndicator)
        mProgressIndicator->setMaxValue(value);
    kl_updateProgressString();
}

void KLProgressUIController::setCurrentValue(double value)
{
    mCurrentValue = value;
    if (!isWindowLoaded())
        return;
    mProgressIndicator->setDoubleValue(value);
    kl_updateProgressString();
    // Work on the main thread sets its values between steps: the sheet draws
    // and takes the cancel click then.
    if (isSheetShown() && !mProcessingEvents) {
        mProcessingEvents = true;
        QCoreApplication::processEvents();
        mProcessingEvents = false;
    }
}

void KLProgressUIController::beginProgressSheetModalForWindow(QWidget *window, CompletionHandler handler)
{
    auto *sheet = static_cast<QDialog *>(this->window());
    mProgressCompletionHandler = std::move(handler);
    mBaseWindow = window ? window->window() : nullptr;
    mCachedFirstResponder = mBaseWindow ? platform::ResponderChain::firstResponder(mBaseWindow) : nullptr;
    if (mBaseWindow) {
        sheet->setParent(mBaseWindow, sheet->windowFlags());
        sheet->setWindowModality(Qt::WindowModal);
    } else {
        sheet->setWindowModality(Qt::ApplicationModal);
    }
    sheet->open();
}

void KLProgressUIController::beginProgressSheet()
{
    beginProgressSheetModalForWindow(mSheetWindow, {});
}

bool KLProgressUIController::isSheetShown() const
{
    return isWindowLoaded() && const_cast<KLProgressUIController *>(this)->window()->isVisible();
}

void KLProgressUIController::endSheet(int returnCode)
{
    if (!isSheetShown())
        return;
    static_cast<QDialog *>(window())->done(returnCode);
}

void KLProgressUIController::cancelProcessing()
{
    mUserCancelled = true;
    endSheet(kCancelledReturnCode);
}

void KLProgressUIController::endProgressSheet()
{
    endSheet(kEndedReturnCode);
    QWidget *responder = mCachedFirstResponder;
    if (mBaseWindow && mBaseWindow->isActiveWindow() && responder && responder->window()
        && responder->window() == mBaseWindow)
        platform::ResponderChain::makeFirstResponder(responder);
    mCachedFirstResponder = nullptr;
}

QString KLProgressUIController::progressString() const
{
    QString message = localized(messageKey(mProgressType));
    if (mProgressType == kActiveBrowserCaptureType)
        message = platform::formatString(message, { KLAppInfo::appName() });
    if (mProgressType == kDatabaseMigrationType)
        return message;
    const qint64 maximum = qint64(std::trunc(mMaxValue));
    const qint64 value = qint64(std::trunc(mCurrentValue));
    const QString counter = localized(maximum - 1 == 1 ? QStringLiteral("SINGLE_FILE_COPY")
                                                       : QStringLiteral("MULTIPLE_FILE_COPY"));
    return message + platform::formatString(counter, { value < maximum ? value + 1 : maximum, maximum });
}

void KLProgressUIController::kl_updateProgressString()
{
    if (mProgressTextField)
        mProgressTextField->setText(progressString());
}
