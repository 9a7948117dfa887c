/*
 * Builds the main process object in an inner scope and checks the program-wide state it leaves
 * behind: application names, quit behaviour, the shared alert presenter and the registered
 * defaults. Leaving the scope destroys the object, and the presenter must then be gone.
 */
#include "app/shell/KLMainProcess.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/ui/KLMessageBoxAlertPresenter.h"

#include "platform/foundation/UserDefaults.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(KLMainProcess, SetsUpTheProgramAndRegistersTheFactoryValues)
{
    {
        const KLMainProcess process;
        ASSERT_TRUE(process.problem().isEmpty()) << qPrintable(process.problem());
        EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Pixmosa"));
        EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("com.quenfield.Pixmosa"));
        EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
        // The cast gives null for a presenter of another type as well as for none, so this one
        // check covers both.
        EXPECT_NE(dynamic_cast<KLMessageBoxAlertPresenter *>(KLAlertPresenter::sharedPresenter().get()), nullptr);

        const platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
        EXPECT_EQ(defaults.objectForKey(QStringLiteral("SortOrder")), QVariant(qint64(26)));
        EXPECT_EQ(defaults.objectForKey(kPackageLocationKey), QVariant(KLAppInfo::defaultPackageLocation()));
        EXPECT_EQ(defaults.objectForKey(QStringLiteral("PixmosaDeviceInstalled")), QVariant(false));
    }
    EXPECT_EQ(KLAlertPresenter::sharedPresenter(), nullptr);
}
