#include "app/defaults/KLGoogleDrivePreferenceController.h"
#include "app/defaults/KLYouTubePrefUIController.h"

#include "app/defaults/KLPreferenceShareController.h"
#include "shared/accounts/KLGoogleDriveAccount.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLYoutubeAccount.h"
#include "testsupport/TestPaths.h"

#include "KLTestSiteAccounts.h"
#include "SitePaneTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// What a field drew over its grey: the box of the pixels that stand out
// and the brightest of them.
struct Drawn
{
    QRect box;
    int brightest = 0;
};

Drawn drawnOver(const QImage &image, int background)
{
    Drawn drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            if (grey - background < 12)
                continue;
            drawn.box = drawn.box.united(QRect(x, y, 1, 1));
            drawn.brightest = std::max(drawn.brightest, grey);
        }
    }
    return drawn;
}

// The width the text takes in the system font at the size.
int widthInSystemFont(const QString &text, int pointSize)
{
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    QImage image(600, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.end();
    return drawnOver(image, 0).box.width();
}

} // namespace

// The drive's and the video site's name fields, empty, show the default name
// in the system font at 11 points in the placeholder colour (white at 30 %
// over the grey), 3 points in; a typed name is in the text colour (60 %).
TEST(KLSitePaneNameField, AnEmptyFieldShowsTheDefaultNameIn11PointsAndDim)
{
    preferencestest::SitePaneEnvironment environment;
    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
    KLPreferenceShareController share { [](const KLAlertRequest &) { return true; }, nullptr };
    KLGoogleDrivePreferenceController drivePane { preferencestest::siteFacts(kGoogleDriveSiteId), &share };
    KLYouTubePrefUIController videoPane { preferencestest::siteFacts(kYouTubeSiteId), &share };
    const struct
    {
        const char *name;
        KLSitePrefCommonController *pane;
        QLineEdit *(*field)(const KLSitePrefCommonController &);
        std::shared_ptr<KLAccount> account;
        QString defaultName;
    } cases[] = {
        { "drive", &drivePane, [](const KLSitePrefCommonController &pane) { return static_cast<const KLGoogleDrivePreferenceController &>(pane).accountNameField(); },
          makeTestSiteAccount<KLGoogleDriveAccount>(host, QStringLiteral("1")), QStringLiteral("My Google Drive Account") },
        { "video", &videoPane, [](const KLSitePrefCommonController &pane) { return static_cast<const KLYouTubePrefUIController &>(pane).accountNameField(); },
          makeTestSiteAccount<KLYoutubeAccount>(host, QStringLiteral("2")), QStringLiteral("My YouTube Account") },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        test.pane->loadAccount(test.account, nullptr);
        QLineEdit *field = test.field(*test.pane);
        ASSERT_NE(field, nullptr);
        field->resize(300, 24);
        ASSERT_TRUE(field->text().isEmpty());
        const QImage empty = field->grab().toImage();
        empty.save(testsupport::buildPath(QStringLiteral("tests/app/defaults/name-field-%1.png").arg(QLatin1String(test.name))));
        const Drawn placeholder = drawnOver(empty, 97);
        field->setText(test.defaultName);
        const Drawn typed = drawnOver(field->grab().toImage(), 97);

        ASSERT_FALSE(placeholder.box.isEmpty()) << "the default name shows";
        EXPECT_GE(placeholder.box.left(), 3);
        EXPECT_NEAR(placeholder.box.width(), widthInSystemFont(test.defaultName, 11), 3);
        EXPECT_NEAR(placeholder.brightest, 97 + 0.3 * 158, 6);
        EXPECT_NEAR(typed.brightest, 97 + 0.6 * 158, 6);
    }
}
