#include "app/library/KLSmartRuleEditor.h"

#include "shared/database/KLDatabaseKeys.h"

#include <gtest/gtest.h>

namespace {

QVariantMap firstRule(const KLSmartRuleEditor &editor)
{
    return editor.rules().value(kSmartFilterListKey).toList().value(0).toMap();
}

TEST(KLSmartRuleEditor, ChoicesCascadeAndTheTypedTextCarriesOver)
{
    KLSmartRuleEditor editor(KLSmartCriteria::fromBundle());
    editor.setValue(1, QStringLiteral("beach"));
    // Name → "ends with": the option changes, the typed text stays.
    editor.choose(1, 1, 4);
    EXPECT_EQ(firstRule(editor), (QVariantMap { { kSmartFilterKey, qint64(0) }, { kSmartOptionKey, qint64(4) }, { kSmartValueKey, QStringLiteral("beach") } }));
    // The criterion "Annotated" (the eighth in the template's order) has no option and no value.
    editor.choose(1, 0, 7);
    EXPECT_EQ(firstRule(editor), (QVariantMap { { kSmartFilterKey, qint64(8) } }));
    editor.choose(0, 0, 2);
    EXPECT_EQ(editor.rules().value(kSmartFilterSelectionKey).toLongLong(), 2);

    editor.addRuleAfter(1);
    EXPECT_EQ(editor.rules().value(kSmartFilterListKey).toList().size(), 2);
    editor.removeRule(1);
    editor.removeRule(1); // the last rule stays
    EXPECT_EQ(editor.rules().value(kSmartFilterListKey).toList().size(), 1);
}

} // namespace
