/*
 * Checks which source list actions are enabled for a given selection. Each case pairs a set of
 * facts with the exact list of enabled actions, and one parameterised test asks about every known
 * action and compares the two lists.
 */
#include "app/library/KLSourceListValidation.h"

#include "shared/database/KLDatabaseKeys.h"

#include <gtest/gtest.h>

namespace {

KLSourceListFacts selected(qint64 type, bool collection = true)
{
    KLSourceListFacts facts;
    facts.selectedType = type;
    facts.selectedIsCollection = collection;
    return facts;
}

struct ValidationCase
{
    const char *name;
    KLSourceListFacts facts;
    QStringList enabled;
};

// GoogleTest finds this overload by argument type and prints the case name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const ValidationCase &validationCase, std::ostream *out)
{
    *out << validationCase.name;
}

class KLSourceListValidationTest : public testing::TestWithParam<ValidationCase>
{
};

TEST_P(KLSourceListValidationTest, EnablesWhatAppliesToTheSelection)
{
    QStringList enabled;
    // The result follows the order of actions(), so the expected lists must be written in that
    // order. An action missing from a list is thereby checked to be disabled.
    for (const QString &action : KLSourceListValidation::actions()) {
        if (KLSourceListValidation::isEnabled(action, GetParam().facts))
            enabled.append(action);
    }
    EXPECT_EQ(enabled, GetParam().enabled);
}

// While the name is being edited, rename and delete drop out and the other smart collection
// actions stay.
KLSourceListFacts editing(qint64 type)
{
    KLSourceListFacts facts = selected(type);
    facts.editingSelected = true;
    return facts;
}

KLSourceListFacts fullTrash(qint64 type)
{
    KLSourceListFacts facts = selected(type);
    facts.trashHoldsDocuments = true;
    return facts;
}

// Starts from facts that would enable several actions, so the empty result can only come from the
// enabled flag.
KLSourceListFacts switchedOff()
{
    KLSourceListFacts facts = fullTrash(kSmartCollectionType);
    facts.enabled = false;
    return facts;
}

INSTANTIATE_TEST_SUITE_P(
    Selections, KLSourceListValidationTest,
    testing::Values(
        ValidationCase { "LibraryCollection", selected(kLibraryCollectionType), { "createCollection:" } },
        ValidationCase { "UserCollection",
                         selected(kUserCollectionType),
                         { "createCollection:", "renameCollection:", "deleteCollection:" } },
        ValidationCase { "SmartCollection",
                         selected(kSmartCollectionType),
                         { "createCollection:", "renameCollection:", "duplicateCollection:", "editSmartCollection:",
                           "deleteCollection:" } },
        ValidationCase { "SmartCollectionWhileItsNameIsEdited",
                         editing(kSmartCollectionType),
                         { "createCollection:", "duplicateCollection:", "editSmartCollection:" } },
        ValidationCase { "TheSmartGroup", selected(kSmartCollectionType, false), { "createCollection:" } },
        ValidationCase { "FullTrash", fullTrash(kTrashCollectionType), { "createCollection:", "emptyTrash:", "restoreToOriginal:" } },
        ValidationCase { "EmptyTrash", selected(kTrashCollectionType), { "createCollection:" } },
        ValidationCase { "SwitchedOff", switchedOff(), {} }));

} // namespace
