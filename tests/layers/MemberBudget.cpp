/*
 * Counts what each class in a header declares and compares the counts with a budget, all by
 * scanning text, without a C++ parser. classesUnder() reads the headers, classesInHeader() reduces
 * each to bare code and finds the class heads, and countBody() cuts each body into declarations
 * that kindOf() sorts into functions, data and neither. budgetFindings() then sets the counts
 * against the exceptions, matching by file and name. The brace counting relies on codeOnly()
 * having run first, since a brace left in a string or comment would shift the end of a block.
 */
#include "MemberBudget.h"

#include "LayerRule.h"
#include "SourceText.h"

#include <QRegularExpression>

namespace layers {

namespace {

// The index just past the block that opens at open.
qsizetype blockEnd(const QString &code, qsizetype open)
{
    // open has to point at the brace itself. For {a{}b} with open 0 the depth goes 1, 2, 1, 0 and
    // the result is 6. A block that never closes runs to the end of the text.
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code.at(i) == u'{')
            ++depth;
        else if (code.at(i) == u'}' && --depth == 0)
            return i + 1;
    }
    return code.size();
}

// The declaration without its access labels and Qt's macros.
QString withoutLabels(QString declaration)
{
    static const QRegularExpression label(QStringLiteral(R"(^\s*(public|private|protected)\s*:(?!:)|^\s*Q_[A-Z_]+\s*(\([^)]*\))?)"));
    // Labels and macros such as Q_OBJECT end without a semicolon, so they stick to the front of
    // the next declaration. Each pass cuts one off: "public: Q_OBJECT void f()" takes two passes
    // to become "void f()".
    for (QRegularExpressionMatch match = label.match(declaration); match.hasMatch(); match = label.match(declaration))
        declaration = declaration.mid(match.capturedEnd());
    return declaration.trimmed();
}

enum class Kind { None,
                  Function,
                  Data };

// What one declaration of a class body declares.
Kind kindOf(const QString &text)
{
    QString declaration = withoutLabels(text);
    static const QRegularExpression templateHead(QStringLiteral(R"(^template\s*<[^>]*>\s*)"));
    declaration.remove(templateHead);
    static const QRegularExpression notAMember(
        QStringLiteral(R"(^(using|typedef|friend|static_assert|enum|class|struct|union)\b)"));
    if (declaration.isEmpty() || notAMember.match(declaration).hasMatch())
        return Kind::None;
    // An operator, or a parenthesis outside template arguments and before
    // any initializer, makes a function.
    static const QRegularExpression anOperator(QStringLiteral(R"(\boperator\b)"));
    // Has to come before the scan: in "bool operator==(...)" the scan would stop at the = and call
    // it data.
    if (anOperator.match(declaration).hasMatch())
        return Kind::Function;
    // "std::function<void(int)> mCallback" has its parenthesis at angles 1, so it stays data; "int
    // mA = f()" ends the scan at the = before its parenthesis is reached.
    int angles = 0;
    for (const QChar c : declaration) {
        if (c == u'<')
            ++angles;
        else if (c == u'>')
            angles = std::max(0, angles - 1);
        else if (c == u'(' && angles == 0)
            return Kind::Function;
        else if (c == u'=' || c == u'{')
            break;
    }
    // Static functions have already returned above, so what still starts with static is a static
    // data member, which is left out.
    return declaration.startsWith(QStringLiteral("static")) ? Kind::None : Kind::Data;
}

void count(ClassMembers &members, const QString &declaration)
{
    switch (kindOf(declaration)) {
    case Kind::Function:
        ++members.functions;
        break;
    case Kind::Data:
        ++members.dataMembers;
        break;
    case Kind::None:
        break;
    }
}

// Counts the declarations of a class body: each ends at a semicolon or
// after a block that neither a comma nor another block follows (a member
// initializer list goes on, a function body ends it).
void countBody(ClassMembers &members, const QString &body)
{
    // For "A() : a{1}, b(2) {}" the first block is followed by a comma, so the text goes on, and
    // the second ends it: one function. Blocks are skipped whole, so semicolons inside a function
    // body or nested class split nothing.
    QString declaration;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == u'{') {
            i = blockEnd(body, i);
            declaration += QStringLiteral("{}");
            qsizetype next = i;
            while (next < body.size() && body.at(next).isSpace())
                ++next;
            const QChar follower = next < body.size() ? body.at(next) : QChar();
            if (follower != u',' && follower != u'{') {
                count(members, declaration);
                declaration.clear();
                // The loop then adds one to i: a semicolon after the block is stepped over with
                // it, and otherwise reading resumes right behind the block.
                i = follower == u';' ? next : i - 1;
            } else {
                --i;
            }
        } else if (c == u';') {
            count(members, declaration);
            declaration.clear();
        } else {
            declaration += c;
        }
    }
}

} // namespace

QList<ClassMembers> classesInHeader(const QString &file, const QString &text)
{
    // The head must reach an opening brace, so a forward declaration does not match. The enum is
    // captured rather than excluded, so that "enum class Mode {" is taken as one match and dropped
    // below, not read as a class.
    static const QRegularExpression head(QStringLiteral(
        R"((?<![\w:])(enum\s+)?(class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?:[A-Z][A-Z0-9_]+\s+)?(\w+)\s*(?:final\s*)?(?::[^;{}()]*)?\{)"));
    const QString code = codeOnly(text);
    QList<ClassMembers> classes;
    // Matching resumes behind the opening brace, not behind the body, so nested classes are found
    // as well, after the class that holds them.
    for (auto match = head.globalMatch(code); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (!found.captured(1).isEmpty())
            continue;
        const qsizetype open = found.capturedEnd() - 1;
        const qsizetype end = blockEnd(code, open);
        ClassMembers members { file, found.captured(3) };
        // Leaves out both braces: for {ab} with open 0, end is 4 and the length 2.
        countBody(members, code.mid(open + 1, end - open - 2));
        classes.append(members);
    }
    return classes;
}

QList<ClassMembers> classesUnder(const QString &root)
{
    QList<ClassMembers> classes;
    for (const QString &path : treeFiles(root, { QStringLiteral("*.h") }))
        classes += classesInHeader(path, readSource(root + u'/' + path));
    return classes;
}

QStringList budgetFindings(const QList<ClassMembers> &classes, const QList<BudgetException> &exceptions)
{
    QStringList findings;
    for (const ClassMembers &members : classes) {
        const auto exception = std::find_if(exceptions.cbegin(), exceptions.cend(), [&](const BudgetException &listed) {
            return listed.file == members.file && listed.name == members.name;
        });
        const QString where = QStringLiteral("%1 (%2): %3 member functions").arg(members.name, members.file).arg(members.functions);
        // At most one finding per class. With a ceiling of 71, 72 functions are too many, 71 pass,
        // 65 ask for a lower ceiling and 60 end the exception; that last case is tested before the
        // lower ceiling, as it fits both.
        if (exception == exceptions.cend()) {
            if (members.functions > kMemberFunctionBudget)
                findings.append(where + QStringLiteral(", over the budget of %1: split it by responsibility").arg(kMemberFunctionBudget));
        } else if (members.functions > exception->ceiling) {
            findings.append(where + QStringLiteral(", over its ceiling of %1: it may only shrink").arg(exception->ceiling));
        } else if (members.functions <= kMemberFunctionBudget) {
            findings.append(where + QStringLiteral(", within the budget now: take it off the exceptions"));
        } else if (members.functions < exception->ceiling) {
            findings.append(where + QStringLiteral(", below its ceiling of %1: lower the ceiling").arg(exception->ceiling));
        }
    }
    // The loop above goes by class and cannot notice an exception that no class matches.
    for (const BudgetException &listed : exceptions) {
        const bool exists = std::any_of(classes.cbegin(), classes.cend(), [&](const ClassMembers &members) {
            return listed.file == members.file && listed.name == members.name;
        });
        if (!exists)
            findings.append(QStringLiteral("%1 (%2): an exception for a class that is gone: take it off").arg(listed.name, listed.file));
    }
    return findings;
}

} // namespace layers

namespace layers {

const QList<BudgetException> &budgetExceptions()
{
    // Each number has to equal the current count exactly, as a ceiling too high is a finding as
    // well. The file must be spelled as treeFiles() gives it, relative to the root.
    static const QList<BudgetException> exceptions = {
        { QStringLiteral("app/imageeditor/include/app/imageeditor/KLImageEditorViewController.h"), QStringLiteral("KLImageEditorViewController"), 71 },
        { QStringLiteral("shared/annotations/include/shared/annotations/KLDrawableObject.h"), QStringLiteral("KLDrawableObject"), 80 },
        { QStringLiteral("shared/annotations/include/shared/annotations/KLImageObject.h"), QStringLiteral("KLImageObject"), 68 },
        { QStringLiteral("shared/capturedocuments/include/shared/capturedocuments/KLDocument.h"), QStringLiteral("KLDocument"), 101 },
        { QStringLiteral("shared/database/include/shared/database/KLDatabaseInterface.h"), QStringLiteral("KLDatabaseInterface"), 70 },
        { QStringLiteral("shared/interaction/include/shared/interaction/KLAnnotationToolSessionManager.h"), QStringLiteral("KLAnnotationToolSessionManager"), 106 },
        { QStringLiteral("shared/library/include/shared/library/KLOrganizerHandler.h"), QStringLiteral("KLOrganizerHandler"), 71 },
    };
    return exceptions;
}

} // namespace layers
