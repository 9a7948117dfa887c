#pragma once

#include "shared/records/KLRecordError.h"

#include "platform/foundation/PropertyList.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace recordtests {

// The value as the other program reads it: written as a binary property list
// and read back.
inline QVariant throughPropertyList(const QVariant &value)
{
    const platform::Result<QByteArray> bytes = platform::PropertyList::write(value, platform::PropertyList::Format::Binary);
    EXPECT_TRUE(bytes.ok()) << qPrintable(bytes.error().localizedDescription());
    const platform::Result<QVariant> read = platform::PropertyList::read(bytes.valueOr({}));
    EXPECT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
    return read.valueOr({});
}

inline void expectMalformed(const platform::Error &error, const char *description)
{
    EXPECT_EQ(error.domain(), kRecordErrorDomain) << description;
    EXPECT_EQ(error.code(), kRecordMalformed) << description;
}

} // namespace recordtests
