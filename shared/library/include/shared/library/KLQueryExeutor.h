#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

// A search of the user's folders for items whose names match a pattern such
// as "*.libKelvano", ignoring case and diacritics: the home folder and the
// user's mounted disks (/media, /run/media), hidden folders and symbolic
// links left out, a matching folder not entered. Runs on the calling
// thread until it is through or stopSearching() is called from another.
class KLQueryExeutor
{
public:
    explicit KLQueryExeutor(QString fileExtension, QStringList scopes = defaultScopes());

    // The matching paths, sorted by their names; what was found so far when stopped.
    QStringList main();
    void stopSearching() { mStopped = true; }
    bool isStopped() const { return mStopped; }

    const QString &fileExtension() const { return mFileExtension; }
    static QStringList defaultScopes();

private:
    QString mFileExtension;
    QStringList mScopes;
    std::atomic<bool> mStopped { false };
};
