#include "app/publishing/KLYouTubeUITnCViewController.h"

#include "KLPublishingStrings.h"
#include "app/publishing/KLYoutubeCustomScrollView.h"
#include "platform/system/Workspace.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcVideoTerms, "pixmosa.publishing.videoterms")

namespace {

const QString kDefaultCopyrightHelpAddress = QStringLiteral("https://www.youtube.com/howyoutubeworks/policies/copyright/");
const QString kDefaultTermsOfUseAddress = QStringLiteral("https://www.youtube.com/t/terms");

QString addressSetting(const QString &key, const QString &fallback)
{
    const QString stored = KLUserDefaults::stringForKey(key);
    return stored.isEmpty() ? fallback : stored;
}

// The text with phrase made a link to address (the first time it occurs).
QString linked(QString text, const QString &phrase, const QString &address)
{
    const qsizetype at = text.indexOf(phrase.toHtmlEscaped());
    if (at < 0 || phrase.isEmpty())
        return text;
    const QString link = QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), phrase.toHtmlEscaped());
    return text.replace(at, phrase.toHtmlEscaped().size(), link);
}

} // namespace

KLYouTubeUITnCViewController::KLYouTubeUITnCViewController(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mTnCScrollView = new KLYoutubeCustomScrollView;
    mTnCScrollView->setFrameShape(QFrame::NoFrame);
    mTnCScrollView->setWidgetResizable(true);
    mTnCScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    mTnCTitleLabel = new QLabel;
    mTnCTextView = new QLabel;
    mTnCTextView->setWordWrap(true);
    mTnCTextView->setTextFormat(Qt::RichText);
    mTnCTextView->setOpenExternalLinks(false);
    mTnCTextView->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    rows->addWidget(mTnCTitleLabel);
    rows->addWidget(mTnCTextView);
    rows->addStretch(1);
    mTnCScrollView->setWidget(content);
    layout->addWidget(mTnCScrollView);
    connect(mTnCTextView, &QLabel::linkActivated, this, [](const QString &address) { openLink(QUrl(address)); });
    setupView();
}

void KLYouTubeUITnCViewController::setupView()
{
    mTnCTitleLabel->setText(publishingString(QStringLiteral("Terms and Conditions title")));
    mTnCTitleLabel->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
    mTnCTextView->setStyleSheet(QStringLiteral("color: #838383;"));
    QString text = publishingString(QStringLiteral("Terms and Conditions message")).toHtmlEscaped();
    text = linked(text, publishingString(QStringLiteral("Copyright help link")),
                  addressSetting(kCopyrightHelpAddressKey, kDefaultCopyrightHelpAddress));
    text = linked(text, publishingString(QStringLiteral("Terms of Use")), addressSetting(kTermsOfUseAddressKey, kDefaultTermsOfUseAddress));
    mTnCTextView->setText(text);
}

bool KLYouTubeUITnCViewController::openLink(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || address.host().isEmpty()) {
        qCWarning(lcVideoTerms) << "a terms link that is no web address is not opened:" << address.scheme();
        return false;
    }
    const platform::Error error = platform::Workspace::shared().openURL(address);
    if (error)
        qCWarning(lcVideoTerms).noquote() << "the terms link could not be opened:" << error.localizedDescription();
    return !error;
}
