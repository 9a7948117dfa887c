/*
 * Creates the helper's process object and checks the state it sets up for the whole program:
 * names, alert presenter, program variant and registered defaults. The object's lifetime matters,
 * as the shared presenter is gone once it is destroyed.
 */
#include "helper/shell/KLHelperProcess.h"

#include "shared/interaction/KLInteractionVariant.h"
#include "shared/ui/KLMessageBoxAlertPresenter.h"

#include "platform/foundation/UserDefaults.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(KLHelperProcess, SetsUpTheProgramAndRegistersTheHelpersDefaults)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    {
        // The inner block ends this object's life before the last check, which looks at what its
        // destruction leaves behind.
        const KLHelperProcess process;
        // Stops the test here with the reported problem, since the checks below rely on a
        // completed setup.
        ASSERT_TRUE(process.problem().isEmpty()) << qPrintable(process.problem());
        EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("PixmosaHelper"));
        EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("com.quenfield.PixmosaHelper"));
        // The cast gives null for a missing presenter as well as for one of another type.
        EXPECT_NE(dynamic_cast<KLMessageBoxAlertPresenter *>(KLAlertPresenter::sharedPresenter().get()), nullptr);
        EXPECT_EQ(KLInteractionVariant::program(), KLInteractionVariant::Program::Helper);

        const struct
        {
            const char *key;
            QVariant value;
        } registered[] = {
            { "kRecordFPS", qint64(30) },
            { "RecordingCodecForLion", qint64(0) },
            { "MagnifierEnabledState", qint64(0) },
            { "PixmosaDeviceInstalled", false },
        };
        for (const auto &r : registered)
            EXPECT_EQ(defaults.objectForKey(QString::fromLatin1(r.key)), r.value) << r.key;
        // The main application's factory values are not the helper's to register.
        EXPECT_FALSE(defaults.objectForKey(QStringLiteral("SortOrder")).isValid());
    }
    EXPECT_EQ(KLAlertPresenter::sharedPresenter(), nullptr);
}
