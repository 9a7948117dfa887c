/*
 * Builds the About window in code, fills it and opens a privacy mail from it. The constructor lays
 * out the fields and ends with awakeFromNib(), which registers the controller for aboutHandler()
 * and writes the rights notice. showAboutWindow() then renews the version, the colours and the
 * link before the window comes up. The feedback button and the linked word both end in
 * openPrivacyMail(). Closing hides the window, so one window serves as long as its controller
 * lives.
 */
#include "app/shell/KLAboutController.h"

#include "KLAboutSettings.h"

#include "app/ui/KLUnderlinedButton.h"
#include "shared/appservices/KLActionItemValidator.h"
#include "shared/ui/KLInterfaceStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/system/Workspace.h"
#include "platform/ui/Label.h"
#include "platform/ui/SystemColors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLoggingCategory>
#include <QScreen>

const QString kPrivacyMailId = QStringLiteral(PIXMOSA_PRIVACY_MAIL);

namespace {

Q_LOGGING_CATEGORY(lcAbout, "pixmosa.app.shell.about")

KLAboutController *gAboutHandler = nullptr;

// At height 250 the frames below span 194 to 224 (name), 168 to 188 (version), 120 to 160
// (rights), 50 to 94 (privacy) and 18 to 40 (button). The first three move with the height and the
// last two do not, so below 224 the rights notice runs into the privacy text.
constexpr int kAboutWidth = 360;
constexpr int kAboutHeight = 250;

// The About window tells its controller when it closes.
class AboutWindow final : public QWidget
{
public:
    explicit AboutWindow(KLAboutController &controller)
        : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint), mController(controller)
    {
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Refusing the event keeps Qt from closing the window; the controller hides it instead,
        // and its fields stay valid for the next showing.
        event->ignore();
        mController.windowWillClose();
    }

private:
    // A plain reference is enough, as the controller deletes this window in its own destructor.
    KLAboutController &mController;
};

void openPrivacyMail()
{
    // The error tests true when the address could not be opened; that goes to the log, with no
    // alert.
    if (const platform::Error error = platform::Workspace::shared().openURL(KLAboutController::getPrivacyURL()))
        qCWarning(lcAbout).noquote() << error.localizedDescription();
}

QString infoString(const char *key)
{
    return platform::Bundle::mainBundle().objectForInfoDictionaryKey(QString::fromLatin1(key)).toString();
}

} // namespace

KLAboutController::KLAboutController()
{
    // Actions are found by these strings: the name given to the feedback button further down must
    // match the one declared here to the letter.
    declareAction(QStringLiteral("showAboutWindow:"), [this](QObject *) { showAboutWindow(); });
    declareAction(QStringLiteral("feedbackButtonClicked:"), [this](QObject *) { feedbackButtonClicked(); });

    // The interface of the About window.
    mAboutWindow = new AboutWindow(*this);
    mAboutWindow->setWindowTitle(KLInterfaceStrings::localized(QStringLiteral("About Pixmosa")));
    mAboutWindow->setFixedSize(kAboutWidth, kAboutHeight);
    auto *content = new platform::View(mAboutWindow);
    content->setGeometry(0, 0, kAboutWidth, kAboutHeight);
    auto *name = new platform::Label(content);
    QFont nameFont = name->font();
    nameFont.setPointSizeF(20);
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setAlignment(platform::TextAlignment::Center);
    name->setFrame(QRectF(20, kAboutHeight - 56, kAboutWidth - 40, 30));
    name->setStringValue(QStringLiteral("Pixmosa"));
    mBundleVersionField = new platform::Label(content);
    mBundleVersionField->setAlignment(platform::TextAlignment::Center);
    mBundleVersionField->setFrame(QRectF(20, kAboutHeight - 82, kAboutWidth - 40, 20));
    mRightsNoticeField = new platform::Label(content);
    mRightsNoticeField->setAlignment(platform::TextAlignment::Center);
    mRightsNoticeField->setFrame(QRectF(20, kAboutHeight - 130, kAboutWidth - 40, 40));
    mPrivacyTextField = new HyperlinkTextField(QRectF(20, 50, kAboutWidth - 40, 44), content);
    mPrivacyTextField->setStringValue(KLInterfaceStrings::localized(
        QStringLiteral("We care about your privacy. To ask about the data Pixmosa keeps, write to us here.")));
    // As the field's delegate, this controller hears clicks on the link in willOpenLink().
    mPrivacyTextField->setDelegate(this);
    mFeedbackButton = new KLUnderlinedButton(QRectF(kAboutWidth / 2 - 30, 18, 60, 22), content);
    mFeedbackButton->setTarget(this);
    mFeedbackButton->setAction(QStringLiteral("feedbackButtonClicked:"));
    // Has to come last, since it writes to mRightsNoticeField, which is null until the lines above
    // have made it.
    awakeFromNib();
}

KLAboutController::~KLAboutController()
{
    // A controller made later has taken over the pointer, and its registration must outlast this
    // one.
    if (gAboutHandler == this)
        gAboutHandler = nullptr;
    delete mAboutWindow;
}

KLAboutController *KLAboutController::aboutHandler()
{
    return gAboutHandler;
}

void KLAboutController::awakeFromNib()
{
    gAboutHandler = this;
    mRightsNoticeField->setStringValue(
        infoString("CFBundleGetInfoString") + QLatin1Char('\n')
        + KLInterfaceStrings::localized(QStringLiteral("All rights reserved.")));
}

QUrl KLAboutController::getPrivacyURL()
{
    // The query as a web address may hold it.
    const QString query = QStringLiteral("SUBJECT=") + QStringLiteral("Pixmosa: Privacy");
    // The listed characters stay as they are, so "=" and ":" survive while the space is escaped:
    // the query becomes "SUBJECT=Pixmosa:%20Privacy".
    const QByteArray escaped = QUrl::toPercentEncoding(query, "!$&'()*+,;=:@/?");
    return QUrl(QStringLiteral("mailto:") + kPrivacyMailId + QLatin1Char('?') + QString::fromLatin1(escaped),
                QUrl::TolerantMode);
}

void KLAboutController::showAboutWindow()
{
    mBundleVersionField->setStringValue(QStringLiteral("Version ") + infoString("CFBundleShortVersionString"));

    const QString here = KLInterfaceStrings::localized(QStringLiteral("here"));
    // Read at each showing, so a change of the system colours since the last one is taken up.
    const QColor label = platform::SystemColors::labelColor();
    platform::TextAttributes link;
    link.foregroundColor = label;
    link.font = mFeedbackButton->font();
    mFeedbackButton->setAttributedTitle(platform::AttributedString(here, link));
    mFeedbackButton->setLineColor(label);

    QFont small = QApplication::font();
    small.setPointSizeF(11);
    platform::TextAttributes plain;
    plain.font = small;
    plain.foregroundColor = label;
    const QString text = mPrivacyTextField->stringValue();
    platform::AttributedString privacy(text, plain);
    // The link covers the first place where the translated "here" stands in the translated text.
    // In the untranslated sentence that is position 77, length 4. A translation whose sentence
    // lacks the word gives -1, and the text then shows without a link.
    if (const qsizetype at = text.indexOf(here); at >= 0) {
        platform::TextAttributes linked;
        linked.link = getPrivacyURL().toString();
        privacy.addAttributes(linked, { at, here.size() });
    }
    mPrivacyTextField->setAttributedStringValue(privacy);

    mAboutWindow->show();
    mAboutWindow->raise();
    mAboutWindow->activateWindow();
    // Centred after show(), because the frame with its title bar is known reliably only for a
    // window that has been shown.
    if (QScreen *screen = mAboutWindow->screen()) {
        QRect frame = mAboutWindow->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        mAboutWindow->move(frame.topLeft());
    }
}

void KLAboutController::feedbackButtonClicked()
{
    openPrivacyMail();
}

void KLAboutController::willOpenLink(const QString &, HyperlinkTextField *, std::function<void(bool)> completion)
{
    // Only the privacy address is linked; the link writes to it.
    completion(false);
    // The address handed in is not read; the mail opens the same way as from the button, with the
    // same logging.
    openPrivacyMail();
}

void KLAboutController::windowWillClose()
{
    mAboutWindow->hide();
}

bool KLAboutController::validateMenuItem(QAction &)
{
    // The item itself is not looked at, so the answer is the same for whichever item asks.
    return KLActionItemValidator::actionItemValidator()->shouldValidateActionItems();
}
