/*
 * Offers an invitation to a Discord community once, as a step of the program's launch. The launch
 * hands over a completion, which is called at once when no prompt is due and otherwise kept until
 * the prompt closes. The prompt is a panel centred on a dimming view over the main window; its two
 * buttons and the Escape key lead to joinDiscord or skipAction, and both end in closePrompt, which
 * lets the launch go on.
 */
#include "app/tutorial/KLDiscordCommunicationService.h"

#include "app/tutorial/KLDimmingView.h"
#include "app/tutorial/KLTutorialStarter.h"
#include "app/tutorial/KLTutorialTexts.h"

#include "app/mainwindow/KLMainWindowLayoutHandler.h"
#include "app/menus/KLCommunityInvite.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLDrawCustomButton.h"
#include "shared/values/KLValue.h"
#include "shared/values/NSColorFromHex.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QGridLayout>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr QSize kPromptSize { 400, 250 };
constexpr double kPromptCornerRadius = 5;

QWidget *mainLayoutWindow()
{
    // Looked up on each call, so the service can be built before the main layout is registered;
    // without a layout the result is null.
    const auto layout = KLAppServices::appServices().serviceForKey<KLMainWindowLayoutHandler>(kMainLayoutService);
    return layout ? layout->mainWindow() : nullptr;
}

platform::TextAttributes promptTextStyle(double size, quint32 rgb, double alpha)
{
    QFont font;
    font.setPointSizeF(size);
    platform::ParagraphStyle centred;
    centred.alignment = platform::TextAlignment::Center;
    platform::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = NSColorFromHex(rgb, alpha);
    attributes.paragraphStyle = centred;
    return attributes;
}

platform::AttributedString promptText(const QString &key, double size, quint32 rgb, double alpha)
{
    return platform::AttributedString(KLTutorialTexts::text(key), promptTextStyle(size, rgb, alpha));
}

platform::Label *addPromptLabel(QVBoxLayout *column, QWidget *parent, const platform::AttributedString &text, int height)
{
    auto *label = new platform::Label(parent);
    label->setAttributedStringValue(text);
    label->setFixedHeight(height);
    column->addWidget(label);
    return label;
}

} // namespace

KLDiscordCommunicationService::KLDiscordCommunicationService()
    : KLDiscordCommunicationService(KLValue::shouldHandleDiscord(), &mainLayoutWindow)
{
}

KLDiscordCommunicationService::KLDiscordCommunicationService(bool featureOn, MainWindow mainWindow)
    : mFeatureOn(featureOn), mMainWindow(std::move(mainWindow))
{
    // The names have to match the strings prepareUI gives the buttons through setAction, or a
    // click finds no action.
    declareAction(QStringLiteral("joinDiscord:"), [this](QObject *) { joinDiscord(); });
    declareAction(QStringLiteral("skipAction:"), [this](QObject *) { skipAction(); });
}

KLDiscordCommunicationService::~KLDiscordCommunicationService()
{
    // The shortcut's handler captures this service, so an open prompt must not outlive it. The
    // panel is a child of the view and goes with it.
    delete mBackgroundView.data();
}

void KLDiscordCommunicationService::didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion)
{
    if (!mFeatureOn || KLUserDefaults::discordPromptShown() || !KLTutorialStarter::mayStartTutorial()) {
        completion();
        return;
    }
    // Stored before the prompt appears, because closePrompt takes it from here.
    mCompletion = std::move(completion);
    const bool shown = showJoinPrompt();
    // Set even when there was no window to show the prompt in, so a later launch does not try
    // again.
    KLUserDefaults::setDiscordPromptShown(true);
    // The member is emptied before the call, so the completion cannot run a second time from
    // closePrompt.
    if (!shown)
        std::exchange(mCompletion, {})();
}

bool KLDiscordCommunicationService::showJoinPrompt()
{
    QWidget *main = mMainWindow ? mMainWindow() : nullptr;
    if (!main)
        return false;
    mBackgroundView = new KLDimmingView(NSColorFromHex(0x000001, 0.79), kPromptCornerRadius, main);
    mWindow = new QWidget(mBackgroundView);
    mWindow->setObjectName(QStringLiteral("KLDiscordService"));
    mWindow->setFixedSize(kPromptSize);
    mWindow->setAutoFillBackground(true);
    QPalette palette = mWindow->palette();
    palette.setColor(QPalette::Window, NSColorFromHex(0x1D1F24, 1.0));
    mWindow->setPalette(palette);
    // The layout centres the fixed-size panel again whenever the dimming view follows the window
    // to a new size.
    auto *centre = new QGridLayout(mBackgroundView);
    centre->addWidget(mWindow, 0, 0, Qt::AlignCenter);
    prepareUI();
    // Escape works while the focus is on the panel or inside it, which is why the join button gets
    // the focus once the prompt is shown.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), mWindow, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, mWindow, [this] { skipAction(); });
    mBackgroundView->show();
    mBackgroundView->raise();
    mJoinButton->setFocus();
    return true;
}

void KLDiscordCommunicationService::prepareUI()
{
    // The fixed heights have to fit the panel: margins 24 and 16, rows of 30, 34, 46, 22 and 36,
    // and four gaps of 8 make 240 of the 250 available.
    auto *column = new QVBoxLayout(mWindow);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(8);
    mInviteLabel = addPromptLabel(column, mWindow, promptText(QStringLiteral("You've been invited to join"), 20, 0xC3C9D3, 0.87), 30);
    mCommunityLabel = addPromptLabel(column, mWindow, promptText(QStringLiteral("Community"), 23, 0xC3C9D3, 1.0), 34);

    auto *join = new KLDrawCustomButton(QRectF(), mWindow);
    join->setBgColor(NSColorFromHex(0x5865F2, 1.0));
    join->setCornerRadius(6);
    join->setAttributedTitle(promptText(QStringLiteral("Join"), 21, 0xFFFFFF, 1.0));
    join->setFixedSize(220, 46);
    join->setFocusPolicy(Qt::StrongFocus);
    join->setKeyEquivalent(QKeySequence(Qt::Key_Return));
    mJoinButton = join;

    mSkipButton = new platform::Button(mWindow);
    mSkipButton->setBordered(false);
    platform::TextAttributes underlined = promptTextStyle(12, 0x626262, 1.0);
    underlined.underlineStyle = 1;
    const platform::AttributedString skip(KLTutorialTexts::text(QStringLiteral("Skip for now")), underlined);
    mSkipButton->setAttributedTitle(skip);
    mSkipButton->setAttributedAlternateTitle(skip);
    mSkipButton->setFixedSize(180, 22);
    // Adding the buttons here puts them between the two headings above and the instruction label
    // below, as the column keeps the order of its addWidget calls.
    for (platform::Button *button : { mJoinButton.data(), mSkipButton.data() }) {
        button->setTarget(this);
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    mJoinButton->setAction(QStringLiteral("joinDiscord:"));
    mSkipButton->setAction(QStringLiteral("skipAction:"));
    mInstructionLabel = addPromptLabel(
        column, mWindow,
        promptText(QStringLiteral("You can also join our Discord Channel through the help menu"), 12, 0xC3C9D3, 0.87), 36);
}

void KLDiscordCommunicationService::joinDiscord()
{
    // Opens the invitation, posts that the user joined and hides the join
    // buttons; without a browser a sheet says so and the buttons stay.
    KLCommunityInvite::join(mMainWindow ? mMainWindow() : nullptr);
    closePrompt();
}

void KLDiscordCommunicationService::skipAction()
{
    // Stored before closing, since closePrompt runs the completion and the launch may read the
    // setting from then on.
    KLUserDefaults::setShowDiscordJoinButton(true);
    closePrompt();
}

void KLDiscordCommunicationService::closePrompt()
{
    // A second close, such as Escape after a click, ends here, because the pointer is cleared
    // below without waiting for the deferred deletion.
    if (!mBackgroundView)
        return;
    // Out of the window now; deleted once the click that closed it is over.
    mBackgroundView->hide();
    mBackgroundView->setParent(nullptr);
    mBackgroundView->deleteLater();
    mBackgroundView.clear();
    mWindow.clear();
    // Comes last, so the launch goes on with the prompt gone and the members already empty.
    if (Completion completion = std::exchange(mCompletion, {}))
        completion();
}

PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLDiscordCommunicationService, "KLDiscordCommunicationService");
