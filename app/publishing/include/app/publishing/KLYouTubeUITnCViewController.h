#pragma once

#include <QUrl>
#include <QWidget>

class KLYoutubeCustomScrollView;
class QLabel;

// The video site's terms beside its publish panel: a title and the text,
// whose copyright-help and terms-of-use phrases link to the site's pages
// (settings "YouTubeCopyrightHelpURL" and "YouTubeTermsOfUseURL"). A link
// opens in the browser only when it is a web address.
class KLYouTubeUITnCViewController : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kCopyrightHelpAddressKey = QStringLiteral("YouTubeCopyrightHelpURL");
    static inline const QString kTermsOfUseAddressKey = QStringLiteral("YouTubeTermsOfUseURL");

    explicit KLYouTubeUITnCViewController(QWidget *parent = nullptr);

    // Hands a web (http or https) address to the browser; anything else is refused.
    static bool openLink(const QUrl &address);
    QLabel *textView() const { return mTnCTextView; }
    KLYoutubeCustomScrollView *scrollView() const { return mTnCScrollView; }

private:
    void setupView();

    KLYoutubeCustomScrollView *mTnCScrollView = nullptr;
    QLabel *mTnCTitleLabel = nullptr;
    QLabel *mTnCTextView = nullptr;
};
