#include "shared/ui/KLProgramSetup.h"

#include "shared/ui/KLMessageBoxAlertPresenter.h"
#include "shared/ui/KLPlainTextAlerts.h"

#include "platform/foundation/Bundle.h"
#include "platform/system/TerminationSignals.h"
#include "platform/ui/ProgramStyle.h"
#include "platform/ui/SystemColors.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QStyle>

namespace {

Q_LOGGING_CATEGORY(lcProgram, "pixmosa.shared.ui")

QString infoString(const platform::Bundle &bundle, const char *key)
{
    return bundle.objectForInfoDictionaryKey(QString::fromLatin1(key)).toString();
}

} // namespace

KLProgramSetup::KLProgramSetup()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    if (bundle.infoDictionary().isEmpty()) {
        mProblem = QStringLiteral("%1 has no bundle at %2; install the program whole")
                       .arg(QCoreApplication::applicationName(), bundle.bundlePath());
        qCCritical(lcProgram).noquote() << mProblem;
        return;
    }
    QCoreApplication::setApplicationName(infoString(bundle, "CFBundleName"));
    QCoreApplication::setApplicationVersion(infoString(bundle, "CFBundleShortVersionString"));
    QGuiApplication::setDesktopFileName(bundle.bundleIdentifier());
    QGuiApplication::setQuitOnLastWindowClosed(false);
    useProgramAppearance();

    mPlainTextAlerts = std::make_unique<KLPlainTextAlerts>();
    mPresenter = std::make_shared<KLMessageBoxAlertPresenter>();
    KLAlertPresenter::setSharedPresenter(mPresenter);
    mSignals = std::make_unique<platform::TerminationSignals>([](int) { QCoreApplication::quit(); });
    qCInfo(lcProgram).noquote() << QStringLiteral("%1 %2 (%3) runs with its bundle at %4")
                                       .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                                            infoString(bundle, "CFBundleVersion"), bundle.bundlePath());
}

KLProgramSetup::~KLProgramSetup()
{
    if (!mEarlierStyle.isEmpty()) {
        QApplication::setStyle(mEarlierStyle);
        QApplication::setPalette(mEarlierPalette);
    }
    if (mPresenter && KLAlertPresenter::sharedPresenter() == mPresenter)
        KLAlertPresenter::setSharedPresenter(nullptr);
}

void KLProgramSetup::useProgramAppearance()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    mEarlierStyle = QApplication::style()->name();
    mEarlierPalette = QApplication::palette();
    QApplication::setStyle(new platform::ProgramStyle);
    QApplication::setPalette(platform::SystemColors::darkPalette());
}
