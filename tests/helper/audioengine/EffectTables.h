/*
 * Copies the shipped plist files into a temporary folder and makes that folder the main bundle for
 * as long as the object lives. Tests create it first, replace a table if they need to, and only
 * then construct the effects that read it.
 */
#pragma once

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "testsupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The program's tuning tables in a bundle folder of the test's own, where a
// test may replace one; the bundle before comes back when it goes.
class EffectTables
{
public:
    // The old path is read here, before the body replaces it.
    EffectTables() : mPrevious(platform::Bundle::mainBundle().bundlePath())
    {
        const QDir shipped(testsupport::sourcePath(QStringLiteral("helper/audioengine/resources")));
        for (const QString &name : shipped.entryList({ QStringLiteral("*.plist") }))
            EXPECT_TRUE(QFile::copy(shipped.filePath(name), mFolder.filePath(name)));
        platform::Bundle::setMainBundlePath(mFolder.path());
    }
    // The path is put back before `mFolder` is destroyed and its files are deleted with it.
    ~EffectTables() { platform::Bundle::setMainBundlePath(mPrevious); }
    EffectTables(const EffectTables &) = delete;
    EffectTables &operator=(const EffectTables &) = delete;

    void write(const QString &name, const QVariantMap &table)
    {
        EXPECT_FALSE(platform::PropertyList::writeFile(mFolder.filePath(name), table, platform::PropertyList::Format::Xml));
    }
    // Takes any bytes, so a test can also put down a file that is no property list.
    void writeBytes(const QString &name, const QByteArray &bytes)
    {
        QFile file(mFolder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private:
    QTemporaryDir mFolder;
    QString mPrevious;
};
