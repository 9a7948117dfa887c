#pragma once

#include <QString>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testsupport {

// A test run once for each case of a table: the fixture Base (the plain
// test by default) with the case as its parameter, GetParam().
//     using RuleTest = testsupport::CaseTest<RuleCase, KLSmartQueryTest>;
//     TEST_P(RuleTest, ListsTheDocumentsTheRulesSelect) { … GetParam() … }
//     INSTANTIATE_TEST_SUITE_P(Rules, RuleTest, ::testing::ValuesIn(cases), testsupport::CaseName());
template<typename Case, typename Base = ::testing::Test>
class CaseTest : public Base, public ::testing::WithParamInterface<Case>
{
};

// Names each run of a table after its case's `name`, letters and digits
// kept, anything else an underscore; a failure then says which case it was.
struct CaseName
{
    template<typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        std::string name;
        for (const char c : text(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    }

private:
    static std::string text(const char *name) { return name; }
    static std::string text(const std::string &name) { return name; }
    static std::string text(const QString &name) { return name.toStdString(); }
};

} // namespace testsupport
