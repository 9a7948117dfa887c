#pragma once

#include "siteclient/KLSiteExchangeRequest.h"

#include <memory>

class KLTumblrSignIn;

#include "platform/foundation/Error.h"

#include <QFileInfo>
#include <QString>

class QIODevice;

// Posts one exported file (5) to the blog kBlogName: a photo post for an
// image, a video post for a movie, with the description as its "caption".
// The file goes under its publish name with its own extension and the
// content type its contents have. Answers {kShareURLAfterUpload: the post's
// address, kPublishDocumentKey: the document, the document: the address};
// the address is the blog's (kTumblrBlogURL) followed by "post/" and the new
// post's id, or the blog's own for a movie. A file of another kind is refused
// (kInvalidVideoFormatError) before anything is sent.
class KLTumblrPhotoUploader : public KLSiteExchangeRequest
{
public:
    explicit KLTumblrPhotoUploader(std::shared_ptr<const KLTumblrSignIn> signIn) : mSignIn(std::move(signIn)) {}

    void performRequest() override;

    // "photo", "video", or empty for a file that is neither.
    static QString itemType(const QString &path);
    // The file name the post gives the file: the publish name with the
    // file's own extension, or the file's own name without a publish name.
    static QString uploadName(const QVariantMap &info);

private:
    // The multipart body of the post, written to out.
    static platform::Error writeBody(QIODevice &out, const QByteArray &boundary, const QVariantMap &info, const QString &type);
    void reportPost(const platform::Result<platform::HttpClientResponse> &exchanged, const QVariantMap &info, const QString &type);

    std::shared_ptr<const KLTumblrSignIn> mSignIn;
};
