/*
 * Supplies the sheet tests with an application object whose main window they choose, and with a
 * way to find and answer the sheet on that window. The factory is handed over during static
 * initialisation, before a SheetWindow can make itself the main window. Looking up and pressing
 * both run pending events, so sheets opened or closed by queued work are seen.
 */
#include "OrganizeTestApplication.h"

#include "shared/ui/KLSheet.h"

#include "testsupport/BeforeApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const bool gOrganizeApplication = testsupport::applicationMadeBy(
    [](int &argc, char **argv) { return std::make_unique<OrganizeTestApplication>(argc, argv); });

// The cast is unchecked and relies on the factory above having made the application object.
OrganizeTestApplication *application()
{
    return static_cast<OrganizeTestApplication *>(KLApplication::sharedApplication());
}

} // namespace

SheetWindow::SheetWindow() : mWindow(std::make_unique<QWidget>())
{
    mWindow->resize(400, 300);
    mWindow->show();
    QApplication::setActiveWindow(mWindow.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(mWindow.get()));
    application()->setMainWindow(mWindow.get());
}

// Runs before mWindow is destroyed, so the application lets go of the window while it still
// exists.
SheetWindow::~SheetWindow()
{
    application()->setMainWindow(nullptr);
}

QMessageBox *SheetWindow::sheet() const
{
    QCoreApplication::processEvents();
    return qobject_cast<QMessageBox *>(KLSheet::attachedSheet(mWindow.get()));
}

// Response 1000 picks the first button with the accept role, and any other value, such as 1001,
// the first with the reject role. Without a sheet or a matching button nothing happens.
void SheetWindow::press(qint64 response) const
{
    QMessageBox *box = sheet();
    if (!box)
        return;
    const QMessageBox::ButtonRole role = response == 1000 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
    const QList<QAbstractButton *> buttons = box->buttons();
    const auto button = std::find_if(buttons.cbegin(), buttons.cend(),
                                     [box, role](QAbstractButton *candidate) { return box->buttonRole(candidate) == role; });
    if (button != buttons.cend())
        (*button)->click();
    QCoreApplication::processEvents();
}
