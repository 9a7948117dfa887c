#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace platform {

// Everything the system clipboard holds at one moment, in every type its
// owner offers, kept so that it can be put back once the clipboard has served
// something else (an address copied out of another program, say). The types
// are MIME types; the ones Qt makes up from others for its own use are left
// out, since Qt makes them again from what is put back. Main thread only.
class ClipboardSnapshot
{
public:
    static ClipboardSnapshot take();

    // Puts back what was taken: the same types with the same bytes, this
    // process serving them; an empty clipboard when it held nothing.
    void restore() const;

    QStringList types() const;
    QByteArray data(const QString &type) const;
    bool isEmpty() const { return mEntries.isEmpty(); }

private:
    QList<std::pair<QString, QByteArray>> mEntries;
};

} // namespace platform
