/*
 * Checks which document keys raise the generator's counter when they are reserved, so that the
 * next generated key does not repeat a reserved one. Each case reserves one key, then compares the
 * counter, the dirty flag and the key generated next.
 */
#include "shared/database/KLKeyGenerator.h"

#include "testsupport/CaseTest.h"

#include <gtest/gtest.h>

namespace {

struct ReserveCase
{
    const char *key;
    qint64 countAfter;
    bool dirty;
};

void PrintTo(const ReserveCase &reserveCase, std::ostream *out)
{
    *out << reserveCase.key;
}

using KLKeyGeneratorReserveTest = testsupport::CaseTest<ReserveCase>;

// The counter stands at 3 when the key is reserved.
TEST_P(KLKeyGeneratorReserveTest, OnlyAKeyTheCounterCouldMakeRaisesIt)
{
    KLKeyGenerator generator;
    generator.setDocumentKeyCount(3);
    generator.reserveDocumentKey(QString::fromUtf8(GetParam().key));
    EXPECT_EQ(generator.documentKeyCount(), GetParam().countAfter);
    EXPECT_EQ(generator.isKeyCountDirty(), GetParam().dirty);
    EXPECT_EQ(generator.generateDocumentKey(), QStringLiteral("Document%1").arg(GetParam().countAfter + 1));
}

// Document12 lifts the counter to 12, so Document13 follows; 2 and 3 are already covered.
// Document007 and Document+9 hold numbers above 3, but the counter writes neither leading zeros
// nor signs, and twenty nines exceed a qint64.
INSTANTIATE_TEST_SUITE_P(Keys, KLKeyGeneratorReserveTest,
                         ::testing::Values(ReserveCase { "Document12", 12, true }, ReserveCase { "Document3", 3, false },
                                           ReserveCase { "Document2", 3, false }, ReserveCase { "Document007", 3, false },
                                           ReserveCase { "Document+9", 3, false }, ReserveCase { "Document-9", 3, false },
                                           ReserveCase { "Document", 3, false }, ReserveCase { "Document99999999999999999999", 3, false },
                                           ReserveCase { "document12", 3, false }, ReserveCase { "Collection12", 3, false },
                                           ReserveCase { "Imported capture", 3, false }));

} // namespace
