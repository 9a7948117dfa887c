#pragma once

#include <QList>
#include <QString>

namespace layers {

// A class as its header declares it: the member functions in its body
// (constructors, the destructor, operators and static functions among
// them; those of nested classes count for the nested class) and its
// non-static data members.
struct ClassMembers
{
    QString file; // the header, relative to the root
    QString name;
    int functions = 0;
    int dataMembers = 0;
};

// A class that is over the budget today, with its count as its ceiling.
struct BudgetException
{
    QString file;
    QString name;
    int ceiling = 0;
};

// The member functions a class may declare.
constexpr int kMemberFunctionBudget = 60;

// The classes allowed over the budget, each no further than it is now. The
// list may only shrink: a class that is split comes off it, one that sheds
// members has its ceiling lowered.
const QList<BudgetException> &budgetExceptions();

// Every class defined in the text of one header. Comments, strings and
// preprocessor lines are not read.
QList<ClassMembers> classesInHeader(const QString &file, const QString &text);

// Every class of the headers under root's checked folders and platform/.
QList<ClassMembers> classesUnder(const QString &root);

// What breaks the budget: a class over it that is not an exception, an
// exception over its ceiling, and an exception whose ceiling is higher than
// it needs or that no longer exists or is no longer over the budget.
QStringList budgetFindings(const QList<ClassMembers> &classes, const QList<BudgetException> &exceptions);

} // namespace layers
