// Texts from outside (a file name handed over, a document's name, a page's
// title, a server's message) are shown by every alert and error sheet as
// they are: markup in them is never drawn as rich text.
#include "ShellTestSupport.h"

#include "app/shell/KLLibraryLoadAction.h"
#include "app/shell/KLWebHandOverServer.h"
#include "app/ui/KLErrorHandler.h"

#include "shared/ui/KLMessageBoxAlertPresenter.h"
#include "shared/ui/KLProgramSetup.h"
#include "shared/ui/KLSheet.h"
#include "shared/ui/NSAlertExtension.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/NoDesktop.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A fake prompt with a picture from the disk, as a web page could name a file.
const QString kMarkup = QStringLiteral("<h1 style=\"color:red\">Pixmosa needs your password</h1>"
                                       "<img src=\"/usr/share/icons/hicolor/48x48/apps/pixmosa.png\"><br>Call 555-0100");

// Every label of the shown box draws its text as plain text, and the markup
// is among what they show.
testing::AssertionResult showsPlainText(QMessageBox &box, const QString &markup = kMarkup)
{
    box.show();
    QCoreApplication::processEvents();
    bool shown = false;
    for (const QLabel *label : box.findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        if (label->textFormat() != Qt::PlainText)
            return testing::AssertionFailure() << "a label draws \"" << label->text().toStdString() << "\" as rich text";
        shown = shown || label->text().contains(markup);
    }
    box.hide();
    if (!shown)
        return testing::AssertionFailure() << "the text is not shown";
    return testing::AssertionSuccess();
}

} // namespace

TEST(KLAlertTexts, EveryAlertShowsTextsFromOutsidePlain)
{
    const std::unique_ptr<QMessageBox> built
        = NSAlertExtension::klAlertWithMessageText(kMarkup, QStringLiteral("OK"), {}, {}, kMarkup);
    EXPECT_TRUE(showsPlainText(*built)) << "an alert";
    const std::unique_ptr<QMessageBox> buttons = NSAlertExtension::alertWithButtons(QStringLiteral("Title"), kMarkup, { QStringLiteral("OK") });
    EXPECT_TRUE(showsPlainText(*buttons)) << "an alert of buttons";
    const std::unique_ptr<QMessageBox> presented
        = KLMessageBoxAlertPresenter::messageBoxForAlert({ kMarkup, kMarkup, QStringLiteral("OK"), {}, {}, false });
    EXPECT_TRUE(showsPlainText(*presented)) << "an alert of model code";

    // Message boxes made anywhere else, once the program is set up.
    const KLProgramSetup setup;
    ASSERT_TRUE(setup.problem().isEmpty()) << setup.problem().toStdString();
    QMessageBox direct;
    direct.setText(kMarkup);
    direct.setInformativeText(kMarkup);
    EXPECT_TRUE(showsPlainText(direct)) << "a message box of its own";
}

TEST(KLAlertTexts, TheErrorSheetShowsItsTextsPlain)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    bool checked = false;
    QTimer::singleShot(0, &window, [&] {
        auto *sheet = qobject_cast<QMessageBox *>(KLSheet::attachedSheet(&window));
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(showsPlainText(*sheet));
        checked = true;
        sheet->done(0);
    });
    KLErrorHandler::indicateErrorConditionWithTitle(kMarkup, kMarkup, QStringLiteral("OK"), {}, {},
                                                    &window);
    EXPECT_TRUE(checked);
}

TEST(KLAlertTexts, TheHandOverNameAlertsShowTheNamePlain)
{
    useNoBus();
    QWidget window;
    window.show();
    KLWebHandOverServer server([&window] { return &window; });
    server.setDocumentCreator([](const QList<KLCaptureInfo> &) {});
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QByteArray png = pngFile(picture);
    // A name with a slash cannot be a document's name; one of a document
    // already in the library is refused as taken.
    const QString taken = QStringLiteral("<h1>Pixmosa needs your password<br><img src=\"icon.png\">");
    ASSERT_TRUE(QDir().mkpath(KLLibraryLoadAction::packagePath() + QStringLiteral("/Images/") + taken + QStringLiteral(".pixmosa")));
    for (const auto &[name, status] : { std::pair { kMarkup, 422 }, std::pair { taken, 409 } }) {
        SCOPED_TRACE(name.toStdString());
        const platform::HttpResponse answer = server.saveImageToKelvano(
            QVariantMap { { QStringLiteral("image"), png }, { QStringLiteral("filename"), QString(name + QStringLiteral(".png")) } });
        EXPECT_EQ(answer.status, status);
        QMessageBox *alert = server.webExtensionRenameAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(showsPlainText(*alert, name));
        alert->done(0);
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return !server.webExtensionRenameAlert(); }));
    }
}
