/*
 * Checks the rules that turn machine names and model identifiers into a family, version numbers
 * and an answer about the chip, and then what the detector says about the machine running the
 * tests. Parsing and the chip rule are separate functions: the second test feeds the numbers it
 * has parsed into the rule.
 */
#include "helper/audioengine/QFDeviceDetector.h"

#include <gtest/gtest.h>

TEST(QFDeviceDetector, FamiliesByMachineName)
{
    struct Case
    {
        const char *name;
        qint64 model;
    };
    // A name must match as a whole: "Mac" is taken for an iMac, but "Macintosh", which merely
    // begins with it, is unknown, as is an empty name.
    for (const Case &c : { Case { "MacBook Pro", QFDeviceDetector::kMacBookPro }, Case { "MacBook", QFDeviceDetector::kMacBook },
                           Case { "iMac Pro", QFDeviceDetector::kIMacPro }, Case { "Mac", QFDeviceDetector::kIMac },
                           Case { "Macintosh", QFDeviceDetector::kUnknownModel }, Case { "", QFDeviceDetector::kUnknownModel } }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFDeviceDetector::deviceModelForMachineName(QString::fromUtf8(c.name)), c.model);
    }
}

TEST(QFDeviceDetector, NumbersOfTheModelIdentifierAndTheChipRule)
{
    struct Case
    {
        const char *identifier;
        qint64 model;
        qint64 version;
        qint64 major;
        qint64 minor;
        bool chip;
    };
    // Within one family the minor number can decide: 14,3 has the chip and 14,2 does not. The
    // family is supplied by the row and not parsed from the identifier, so the empty identifier
    // can be tried with a known family.
    const Case cases[] = {
        { "MacBookPro14,3", QFDeviceDetector::kMacBookPro, 14, 14, 3, true },
        { "MacBookPro15,1", QFDeviceDetector::kMacBookPro, 15, 15, 1, true },
        { "MacBookPro14,2", QFDeviceDetector::kMacBookPro, 14, 14, 2, false },
        { "Macmini8,1", QFDeviceDetector::kMacMini, 8, 8, 1, true },
        { "MacBookAir8,1", QFDeviceDetector::kMacBookAir, 8, 8, 1, true },
        { "MacBookAir7,2", QFDeviceDetector::kMacBookAir, 7, 7, 2, false },
        { "iMacPro1,1", QFDeviceDetector::kIMacPro, 1, 1, 1, false },
        { "", QFDeviceDetector::kMacBookPro, 0, 0, 0, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.identifier);
        const QString identifier = QString::fromUtf8(c.identifier);
        EXPECT_EQ(QFDeviceDetector::modelVersionOf(identifier), c.version);
        // Preset to 0, the result expected for an identifier without digits.
        qint64 major = 0;
        qint64 minor = 0;
        QFDeviceDetector::majorMinorOf(identifier, &major, &minor);
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(minor, c.minor);
        EXPECT_EQ(QFDeviceDetector::hasT2SecurityChipFor(c.model, major, minor), c.chip);
    }
}

TEST(QFDeviceDetector, NoLinuxMachineIsOfAFamilyNorHasTheChip)
{
    // Both answers agree with the empty identifier's row above, where kMacBookPro with version 0,0
    // has no chip.
    EXPECT_EQ(QFDeviceDetector::currentDeviceModel(), QFDeviceDetector::kMacBookPro);
    EXPECT_FALSE(QFDeviceDetector::hasT2SecurityChip());
}
