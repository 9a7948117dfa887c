// A high-resolution file player plug-in of the tests: its player logs the
// operations it is handed and answers fixed values; built once with album
// art and once without (TEST_HIGHRES_ALBUM_ART).
#include "helper/audioengine/SonvexHighResAudioPlayer.h"
#include "helper/audioengine/SonvexPlayer.h"

#include <QColor>

namespace {

class LoggingPlayer : public SonvexHighResAudioPlayer
{
public:
    explicit LoggingPlayer(QString fileURL) : mFileURL(std::move(fileURL)) {}

    void play() override { tell(QStringLiteral("play")); }
    void pause() override { tell(QStringLiteral("pause")); }
    void stop() override { tell(QStringLiteral("stop")); }
    void seekToTime(double seconds) override { tell(QStringLiteral("seek %1").arg(seconds)); }
    double duration() const override { return 12.5; }
    double currentTime() const override { return 3.25; }
    void setDelegate(SonvexPlayerDelegate *delegate) override
    {
        mDelegate = delegate;
        tell(QStringLiteral("delegate"));
    }
    void replacePlayerWithURL(const QString &fileURL, ReplaceCompletion completion) override
    {
        tell(QStringLiteral("replace %1").arg(fileURL));
        completion(fileURL.endsWith(QStringLiteral(".flac")) ? 1 : 0, QVariant(fileURL));
    }
#ifdef TEST_HIGHRES_ALBUM_ART
    QImage albumArtImage() const override
    {
        QImage art(4, 4, QImage::Format_RGB32);
        art.fill(QColor(10, 20, 30));
        return art;
    }
#endif

private:
    // The log reaches the test through the delegate, as a status of its own.
    void tell(const QString &what)
    {
        if (mDelegate)
            mDelegate->playerStatusDidChange(100, { { QStringLiteral("operation"), what }, { QStringLiteral("file"), mFileURL } });
    }

    QString mFileURL;
    SonvexPlayerDelegate *mDelegate = nullptr;
};

} // namespace

class TestHighResPlayerPlugin : public QObject, public SonvexHighResFilePlayerFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SonvexHighResFilePlayerFactory_iid)
    Q_INTERFACES(SonvexHighResFilePlayerFactory)

public:
    std::unique_ptr<SonvexHighResAudioPlayer> playerWithItemURL(const QString &fileURL) override
    {
        return std::make_unique<LoggingPlayer>(fileURL);
    }
};

#include "TestHighResPlayerPlugin.moc"
