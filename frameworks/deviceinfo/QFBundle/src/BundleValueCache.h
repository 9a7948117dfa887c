#pragma once

#include <QHash>
#include <QString>
#include <mutex>

namespace platform {
class Bundle;
}

// One fact of bundles, read once per bundle folder and kept for the rest of the
// process. Keeping it per folder means a plug-in that asks first cannot put its own
// value in place of the program's. Concurrent first calls for one folder read it
// once and all answer the same value.
class BundleValueCache
{
public:
    using Reader = QString (*)(const platform::Bundle &bundle);

    explicit BundleValueCache(Reader reader) : mReader(reader) {}
    BundleValueCache(const BundleValueCache &) = delete;
    BundleValueCache &operator=(const BundleValueCache &) = delete;

    QString value(const platform::Bundle &bundle);

private:
    const Reader mReader;
    std::mutex mMutex;
    QHash<QString, QString> mValues; // by bundle path
};
