/*
 * Checks how an alert request becomes a message box: its texts and buttons, which answer comes
 * back, and which window owns it. Calls that block are answered from a zero-delay timer armed
 * beforehand, because the box runs its own event loop and the timer fires inside it. A sheet with
 * a main window returns at once instead, so that test reaches the box through the window's
 * children and answers it after the call.
 */
#include "shared/ui/KLMessageBoxAlertPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

KLAlertRequest alert(const QString &defaultButton, const QString &alternateButton, const QString &otherButton)
{
    KLAlertRequest alert;
    alert.messageText = QStringLiteral("Unable to set Ctrl+Cmd+5 as Hotkey");
    alert.informativeText = QStringLiteral("Please set some other option as hotkey.");
    alert.defaultButton = defaultButton;
    alert.alternateButton = alternateButton;
    alert.otherButton = otherButton;
    return alert;
}

QStringList buttonTitles(const QMessageBox &box)
{
    QStringList titles;
    // The box lays its buttons out in a platform-dependent order, so the titles are sorted and the
    // expected lists must be alphabetical: Cancel, Delete, Keep.
    for (const QAbstractButton *button : box.buttons())
        titles.append(button->text());
    titles.sort();
    return titles;
}

// Answers the next modal message box with its default button once it shows.
void answerNextModalBox()
{
    // Call this before the presenting call. The timer can fire only once an event loop runs, which
    // is then the loop of the box itself.
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A failed assertion leaves just this lambda, not the test that armed it.
        ASSERT_NE(box, nullptr);
        // The click closes the box, which ends its loop and lets the blocked call return.
        box->defaultButton()->click();
    });
}

} // namespace

TEST(KLMessageBoxAlertPresenter, TheBoxShowsTheAlertsTextsAndButtons)
{
    const struct
    {
        KLAlertRequest alert;
        QStringList titles;
        QString defaultTitle;
        QMessageBox::ButtonRole defaultRole;
    } cases[] = {
        { alert(QStringLiteral("OK"), QString(), QString()), { QStringLiteral("OK") }, QStringLiteral("OK"), QMessageBox::AcceptRole },
        { alert(QStringLiteral("Delete"), QStringLiteral("Cancel"), QStringLiteral("Keep")),
          { QStringLiteral("Cancel"), QStringLiteral("Delete"), QStringLiteral("Keep") },
          QStringLiteral("Delete"),
          QMessageBox::AcceptRole },
        // An empty title leaves its button out; the first one present is the default.
        { alert(QString(), QStringLiteral("Cancel"), QString()), { QStringLiteral("Cancel") }, QStringLiteral("Cancel"), QMessageBox::RejectRole },
    };
    for (const auto &c : cases) {
        // The box is built but not shown, so nothing blocks here and no timer is needed.
        const auto box = KLMessageBoxAlertPresenter::messageBoxForAlert(c.alert);
        EXPECT_EQ(box->text(), c.alert.messageText);
        EXPECT_EQ(box->informativeText(), c.alert.informativeText);
        EXPECT_EQ(buttonTitles(*box), c.titles);
        // Stops the test before the two lines below use the pointer.
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), c.defaultTitle);
        // The role follows the button's place, not its being the default: a lone Cancel in the
        // alternate place is the default yet keeps RejectRole.
        EXPECT_EQ(box->buttonRole(box->defaultButton()), c.defaultRole);
    }
}

TEST(KLMessageBoxAlertPresenter, AModalAlertReturnsOnceAnswered)
{
    KLMessageBoxAlertPresenter presenter;
    answerNextModalBox();
    presenter.presentAlert(alert(QStringLiteral("OK"), QString(), QString()));
    // The call has returned and no modal box is left behind it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The answer names the button's place, also when a place before it is empty.
TEST(KLMessageBoxAlertPresenter, AnAskedAlertAnswersThePlaceOfTheButtonClicked)
{
    KLMessageBoxAlertPresenter presenter;
    // Places count from 0: default, alternate, other. In the first row the alternate title is
    // empty, yet Open still answers 2, not 1 as its position among the visible buttons would give.
    const struct
    {
        KLAlertRequest alert;
        QString clicked;
        int answer;
    } cases[] = {
        { alert(QStringLiteral("OK"), QString(), QStringLiteral("Open")), QStringLiteral("Open"), 2 },
        { alert(QStringLiteral("OK"), QStringLiteral("Cancel"), QString()), QStringLiteral("Cancel"), 1 },
        { alert(QStringLiteral("OK"), QStringLiteral("Cancel"), QString()), QStringLiteral("OK"), 0 },
    };
    for (const auto &c : cases) {
        // The title is copied into the lambda, and the timer is armed before askAlert blocks, as
        // in answerNextModalBox; here any button can be picked, not just the default one.
        QTimer::singleShot(0, [title = c.clicked] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton *button : box->buttons())
                if (button->text() == title)
                    button->click();
        });
        // The clicked title is streamed so that a failure tells which row it belongs to.
        EXPECT_EQ(presenter.askAlert(c.alert), c.answer) << c.clicked.toStdString();
    }
}

TEST(KLMessageBoxAlertPresenter, ASheetBelongsToTheMainWindowAndReturnsAtOnce)
{
    // The window outlives the presenter, whose callback hands out its address.
    QMainWindow window;
    window.show();
    KLMessageBoxAlertPresenter presenter([&window] { return &window; });
    KLAlertRequest sheet = alert(QStringLiteral("OK"), QString(), QString());
    sheet.asSheetOnMainWindow = true;

    // No timer is armed: the call must come back while the sheet is still open.
    presenter.presentAlert(sheet);
    // Finding the box among the window's children proves the ownership; the size is asserted first
    // because first() needs a non-empty list.
    const QList<QMessageBox *> boxes = window.findChildren<QMessageBox *>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first()->isVisible());
    EXPECT_EQ(boxes.first()->windowModality(), Qt::WindowModal);
    // Closes the sheet before the second half, so that the timer there finds the new box and not
    // this one.
    boxes.first()->defaultButton()->click();

    // Without a main window a sheet is an alert like any other.
    KLMessageBoxAlertPresenter windowless([] { return nullptr; });
    // With a null main window the same request blocks until answered, so the timer is needed
    // again.
    answerNextModalBox();
    windowless.presentAlert(sheet);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// An alert raised from a window other than the main one (the preferences)
// belongs to it, modal or asking, so that window stays in front.
TEST(KLMessageBoxAlertPresenter, AnAlertBelongsToTheWindowThatRaisedIt)
{
    QMainWindow mainWindow;
    mainWindow.show();
    QWidget preferences;
    preferences.show();
    // The callback names the main window, while the test expects preferences as owner: the active
    // window has to win over it.
    KLMessageBoxAlertPresenter presenter([&] { return &mainWindow; });
    // Both blocking entry points go through the same check.
    const std::function<void()> raisers[] = {
        [&] { presenter.presentAlert(alert(QStringLiteral("OK"), QString(), QString())); },
        [&] { presenter.askAlert(alert(QStringLiteral("OK"), QStringLiteral("Cancel"), QString())); },
    };
    for (const auto &raise : raisers) {
        // Done again for each raiser, since the box of the round before took the activation.
        // Without waiting for it, the owner would depend on the window system's timing.
        preferences.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preferences));
        const QWindow *owner = nullptr;
        // Capturing by reference works because raise() runs the timer before it returns, while
        // owner is still in scope.
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            // Ownership may be held as a widget parent or just as a transient parent of the native
            // window. Both are reduced to a QWindow, so the comparison below accepts either.
            owner = box->parentWidget() ? box->parentWidget()->windowHandle()
                : box->windowHandle()   ? box->windowHandle()->transientParent()
                                        : nullptr;
            qobject_cast<QMessageBox *>(box)->defaultButton()->click();
        });
        raise();
        EXPECT_EQ(owner, preferences.windowHandle());
    }
}
