/*
 * Shows real message boxes, presses their buttons by title and checks what the alert reports back.
 * Without a base window showAlert returns only after the box has ended, so the click has to be
 * queued before the call. With a base window the alert becomes a sheet and showAlert returns at
 * once, so the test clicks on the box directly. In both cases the completion handler collects the
 * answers in a list, which shows a doubled answer as well as a wrong one.
 */
#include "shared/ui/KLDefaultAlert.h"
#include "shared/ui/NSAlertExtension.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Clicks the button of the next message box that shows, by its title.
void clickWhenShown(const QString &title)
{
    // The timer fires once an event loop runs, which for a modal alert is the loop inside
    // showAlert. Call this first, then showAlert. The title is captured by value because this
    // function has returned by the time the timer fires.
    QTimer::singleShot(0, [title] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            for (QAbstractButton *button : box->buttons())
                if (button->text() == title)
                    button->click();
        }
    });
}

// Sorted, because a message box may order its buttons by platform convention. Expected lists must
// be alphabetical too, which is why Cancel stands before Replace below.
QStringList titles(const QMessageBox &box)
{
    QStringList result;
    for (const QAbstractButton *button : box.buttons())
        result.append(button->text());
    result.sort();
    return result;
}

// The position in this list is the answer an alert gives: Save is 0, Discard 1 and Keep Editing 2.
const QStringList kButtons { QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Keep Editing") };

} // namespace

TEST(NSAlertExtension, AddsTheButtonsGivenAndShowsTheInformativeTextAsItStands)
{
    const struct
    {
        QString defaultButton;
        QString alternateButton;
        QString otherButton;
        QStringList expected;
    } cases[] = {
        { QStringLiteral("OK"), {}, {}, { QStringLiteral("OK") } },
        { QStringLiteral("Replace"), QStringLiteral("Cancel"), {}, { QStringLiteral("Cancel"), QStringLiteral("Replace") } },
        { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") } },
    };
    // Holds printf, Qt and Objective-C style placeholders as well as markup. A text that went
    // through any formatting on its way to the box would come out changed.
    const QString informative = QStringLiteral("100%d done <b>bold</b> %@ %1");
    for (const auto &c : cases) {
        const auto alert = NSAlertExtension::klAlertWithMessageText(QStringLiteral("Title"), c.defaultButton,
                                                                    c.alternateButton, c.otherButton, informative);
        EXPECT_EQ(titles(*alert), c.expected);
        EXPECT_EQ(alert->informativeText(), informative);
        // Markup is not read: the text shows as it stands.
        EXPECT_EQ(alert->textFormat(), Qt::PlainText);
        EXPECT_EQ(alert->defaultButton()->text(), c.defaultButton);
        // The light look, whatever the desktop's.
        EXPECT_GT(alert->palette().color(QPalette::Window).lightness(), 200);
    }
}

TEST(KLDefaultAlert, AnswersTheIndexOfTheButtonThatEndedItOnce)
{
    for (qsizetype index = 0; index < kButtons.size(); ++index) {
        auto alert = std::make_shared<KLDefaultAlert>(QStringLiteral("Unsaved changes"),
                                                      QStringLiteral("Save the changes?"), kButtons, std::nullopt);
        QList<qint64> answers;
        alert->setCompletionHandler([&](qint64 answer) { answers.append(answer); });
        // Queued before showAlert, which blocks until this click ends the box.
        clickWhenShown(kButtons[index]);
        alert->showAlert();
        EXPECT_TRUE(alert->isComplete());
        EXPECT_EQ(alert->activatedButtonIndex(), index);
        // Comparing the whole list checks two things at once: the index is right, and the handler
        // ran exactly once.
        EXPECT_EQ(answers, QList<qint64> { index });
    }
}

TEST(KLDefaultAlert, AsASheetItLivesOnWithoutItsCallerAndEndsNormally)
{
    QMainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QList<qint64> answers;
    {
        // The inner block drops the test's own reference to the alert while the sheet is still
        // open. If nothing else held the alert, the later click would have no one to answer it.
        auto alert = std::make_shared<KLDefaultAlert>(QStringLiteral("Export failed"),
                                                      QStringLiteral("The disk is full."), kButtons, std::nullopt);
        alert->setBaseWindow(&window);
        alert->setCompletionHandler([&](qint64 answer) { answers.append(answer); });
        alert->showAlert();
        // The sheet is still open here, so showAlert has returned without waiting for an answer.
        EXPECT_FALSE(alert->isComplete());
    }
    // Only the sheet holds it now.
    const QList<QMessageBox *> sheets = window.findChildren<QMessageBox *>();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets.first()->windowModality(), Qt::WindowModal);
    // Two clicks on the sheet as it ends: one answer.
    sheets.first()->buttons().first()->click();
    // The same box is read again after the first click, so it has to outlive that click.
    for (QAbstractButton *button : sheets.first()->buttons())
        if (button->text() == kButtons[1])
            button->click();
    // Queued work runs before the count, so a late second answer would be seen.
    QCoreApplication::processEvents();
    EXPECT_EQ(answers.size(), 1);
}

TEST(KLDefaultAlert, AWindowThatHasGoneMakesItModal)
{
    auto alert = std::make_shared<KLDefaultAlert>(QStringLiteral("Title"), QStringLiteral("Message"),
                                                  QStringList { QStringLiteral("OK") }, std::nullopt);
    {
        QMainWindow window;
        // The window is destroyed at the end of this block, before the alert shows. The alert must
        // notice this and run as if no base window had been set, instead of using the dead
        // pointer.
        alert->setBaseWindow(&window);
    }
    clickWhenShown(QStringLiteral("OK"));
    alert->showAlert();
    EXPECT_TRUE(alert->isComplete());
    EXPECT_EQ(alert->activatedButtonIndex(), 0);
}

TEST(KLDefaultAlert, RefusesToShowWithoutATitleAMessageOrAButton)
{
    // Each row lacks one part. An empty button list and an absent one are separate rows, and both
    // must be refused.
    const struct
    {
        QString title;
        QString message;
        std::optional<QStringList> buttons;
    } cases[] = {
        { {}, QStringLiteral("Message"), QStringList { QStringLiteral("OK") } },
        { QStringLiteral("Title"), {}, QStringList { QStringLiteral("OK") } },
        { QStringLiteral("Title"), QStringLiteral("Message"), QStringList {} },
        { QStringLiteral("Title"), QStringLiteral("Message"), std::nullopt },
    };
    for (const auto &c : cases) {
        auto alert = std::make_shared<KLDefaultAlert>(c.title, c.message, c.buttons, std::nullopt);
        bool answered = false;
        alert->setCompletionHandler([&](qint64) { answered = true; });
        EXPECT_FALSE(alert->validateAlertComponents());
        // No click is queued here, so a box that did open would block the test at this call.
        alert->showAlert();
        // Nothing shown, nothing answered; a queue would move on.
        EXPECT_EQ(alert->alert(), nullptr);
        EXPECT_FALSE(answered);
        // A refused alert counts as complete although its handler never ran, so completion alone
        // does not mean that an answer was given.
        EXPECT_TRUE(alert->isComplete());
    }
}

TEST(KLAbstractAlert, LooksItsTextsUpByKeyAndKeepsAbsentButtonsAbsent)
{
    // These keys have no translation, and the lookup then hands the key itself back, so a sentence
    // can serve as its own key.
    const KLAbstractAlert keyed(KLAbstractAlert::LocalizationKeys {
        QStringLiteral("No such key: a sentence"), QStringLiteral("Another sentence"),
        QStringList { QStringLiteral("OK"), QStringLiteral("Cancel") }, std::nullopt });
    EXPECT_EQ(keyed.title(), QStringLiteral("No such key: a sentence"));
    EXPECT_EQ(keyed.message(), QStringLiteral("Another sentence"));
    EXPECT_EQ(keyed.buttonTitles(), (QStringList { QStringLiteral("OK"), QStringLiteral("Cancel") }));
    // The absent list stays absent and does not turn into an empty one, so callers can tell the
    // two apart.
    EXPECT_FALSE(keyed.alternatButtonTitles().has_value());
}
