#pragma once

#include <QMimeData>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

// Drag data that lets the drop target say where the dragged files go: the
// X direct-save protocol (XdndDirectSave0), offered beside the data's other
// types. The drag proposes a file name; a target that speaks the protocol
// (a file manager's folder) answers with the address it wants the file at,
// once the drop has happened, and the handler decides what becomes of it:
// taken care of, not possible here (the target falls back to the drag's
// other types, such as its uri-list), or failed (the user was told by us).
//
// Only under X11: elsewhere the type is not offered and the data is plain
// drag data. The handler runs on the main thread while the drop is served,
// after the drag's own loop has returned; it must not start a modal loop.
class DirectSaveData : public QMimeData
{
    Q_OBJECT
public:
    enum class Answer { Saved,
                        Fallback,
                        Failed };
    using Handler = std::function<Answer(const QString &path)>;

    // The MIME type (and X atom) of the protocol.
    static QString directSaveType();

    DirectSaveData(QString proposedFileName, Handler handler);
    ~DirectSaveData() override;
    DirectSaveData(const DirectSaveData &) = delete;
    DirectSaveData &operator=(const DirectSaveData &) = delete;

    QStringList formats() const override;

    // The local path a target's answer names: a file: address of this host
    // (no host, "localhost" or the host's name), percent-decoded, absolute,
    // with a file name. Nothing for any other address: the target must fall
    // back.
    static std::optional<QString> localPathOfAnswer(const QByteArray &address, const QString &hostName);

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    void offerOnDragSource();
    QByteArray answerTarget() const;

    QString mProposedFileName;
    Handler mHandler;
    // The drag's source window, once the name is on it; 0 before and elsewhere.
    quint32 mSourceWindow = 0;
    // What the target was told, once it asked.
    mutable QByteArray mAnswer;
};

} // namespace platform
