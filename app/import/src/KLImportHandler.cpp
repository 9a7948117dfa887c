#include "app/import/KLImportHandler.h"

#include "KLImportStrings.h"

#include "app/ui/KLCustomProgressIndicator.h"
#include "app/ui/KLProgressUIController.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/library/KLFileImportRequest.h"

#include "platform/foundation/Dispatch.h"

#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>

#include <algorithm>
#include <atomic>

namespace {

Q_LOGGING_CATEGORY(lcImportHandler, "pixmosa.app.import")

std::atomic<int> sImports { 0 };

constexpr std::chrono::milliseconds kSheetDelay(500);

// The progress sheet's kinds (the sheet's table of messages).
constexpr int kImportingProgressType = 0;
constexpr int kPastingProgressType = 7;

// The refused files the failure alert names; the rest are counted (the log names them all).
constexpr qsizetype kNamedFailures = 8;

} // namespace

KLImportHandler::KLImportHandler() = default;
KLImportHandler::~KLImportHandler()
{
    // An import let go before its end is stopped (by the importer) and no
    // longer counts.
    if (mImporter.isProcessing())
        --sImports;
}

bool KLImportHandler::isImporting()
{
    return sImports > 0;
}

bool KLImportHandler::beginImportWithPaths(const QStringList &paths, Completion completion)
{
    if (KLAppStatus::appStatus().modalStatus()) {
        qCWarning(lcImportHandler) << "Import request ignored!";
        return false;
    }
    ++sImports;
    const qint64 total = paths.size();
    const bool started = mImporter.importPaths(
        paths,
        [this, total, completion = std::move(completion)](const KLFileImporter::Outcome &outcome) {
            // The sheet's last count shows a moment before it goes; a handler
            // let go meanwhile ends the import count all the same.
            platform::dispatchAfter(std::chrono::milliseconds(100),
                                    [this, alive = std::weak_ptr<bool>(mAlive), outcome, total, completion] {
                                        if (alive.lock())
                                            finish(outcome, total, completion);
                                        else
                                            --sImports;
                                    });
        },
        [this](double minimum, double maximum, double current) { showProgress(minimum, maximum, current); });
    if (!started)
        --sImports;
    return started;
}

void KLImportHandler::showProgress(double minimum, double maximum, double current)
{
    // The sheet belongs to a window; without one the import runs unseen.
    if (!mBaseWindow)
        return;
    mProgress = { minimum, maximum, current };
    if (mProgressController) {
        mProgressController->setCurrentValue(current);
        return;
    }
    if (mSheetPending)
        return;
    // An import that ends at once shows no sheet.
    mSheetPending = true;
    platform::dispatchAfter(kSheetDelay, [this, alive = std::weak_ptr<bool>(mAlive)] {
        if (alive.lock() && mImporter.isProcessing())
            beginProgressSheet();
    });
}

void KLImportHandler::beginProgressSheet()
{
    mProgressController = std::make_unique<KLProgressUIController>();
    mProgressController->setCancellable(true);
    mProgressController->setMinValue(mProgress.minimum);
    mProgressController->setMaxValue(mProgress.maximum);
    mProgressController->setProgressType(mImporter.fileImportType() == KLFileImporter::PasteImport ? kPastingProgressType
                                                                                                   : kImportingProgressType);
    mProgressController->beginProgressSheetModalForWindow(mBaseWindow, [this](bool cancelled) {
        if (cancelled)
            mImporter.cancelImport();
    });
    mProgressController->setCurrentValue(mProgress.current);
}

std::pair<QString, QString> KLImportHandler::failureTexts(const QList<KLFileImporter::Failure> &failures, qint64 total,
                                                          KLFileImporter::ImportType type)
{
    const bool paste = type == KLFileImporter::PasteImport;
    const QString title = formattedImportString(paste ? QStringLiteral("Paste error title") : QStringLiteral("Import error title"),
                                                { KLAppInfo::appName() });
    const bool full = std::any_of(failures.cbegin(), failures.cend(),
                                  [](const KLFileImporter::Failure &failure) { return KLFileImportRequest::isDiskFull(failure.error); });
    if (full)
        return { title, formattedImportString(QStringLiteral("DiskFullErrorMessage")) };
    QString key;
    if (failures.size() >= total)
        key = paste ? QStringLiteral("Paste error message") : QStringLiteral("Import error message");
    else
        key = paste ? QStringLiteral("Partial Paste error message") : QStringLiteral("Partial Import error message");
    QStringList lines { formattedImportString(key) };
    for (const KLFileImporter::Failure &failure : failures.first(std::min(failures.size(), kNamedFailures))) {
        QString reason = failure.error.localizedDescription();
        if (reason.endsWith(u'.'))
            reason.chop(1);
        lines.append(failure.path.isEmpty() ? reason
                                            : formattedImportString(QStringLiteral("Import failure of file"),
                                                                    { QFileInfo(failure.path).fileName(), reason }));
    }
    if (failures.size() > kNamedFailures)
        lines.append(formattedImportString(QStringLiteral("Import failures not named"), { failures.size() - kNamedFailures }));
    return { title, lines.join(u'\n') };
}

void KLImportHandler::showFailure(const QList<KLFileImporter::Failure> &failures, qint64 total, KLFileImporter::ImportType type)
{
    const auto [title, message] = failureTexts(failures, total, type);
    KLAlertRequest alert;
    alert.messageText = title;
    alert.informativeText = message;
    alert.defaultButton = formattedImportString(QStringLiteral("OK"));
    KLAlertPresenter::show(alert);
}

void KLImportHandler::finish(const KLFileImporter::Outcome &outcome, qint64 total, Completion completion)
{
    if (mProgressController)
        mProgressController->endProgressSheet();
    if (!outcome.error.isNull())
        showFailure(outcome.failures, total, mImporter.fileImportType());
    --sImports;
    qCInfo(lcImportHandler).noquote() << "the import of" << total << "file(s) has ended," << outcome.failureCount << "failed";
    if (completion)
        completion(outcome.result);
}
