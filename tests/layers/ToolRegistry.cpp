/*
 * Cross-checks the tool table against the class registrations found by scanning source text,
 * without running any of the registered code. The .cpp files are scanned once into a list of
 * registrations, and each tool's creator and panel are then looked up in it by base and name. For
 * a creator that is found, its source and header are read again as bare code and searched for a
 * registered annotation class.
 */
#include "ToolRegistry.h"

#include "LayerRule.h"
#include "SourceText.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QRegularExpression>

namespace layers {

namespace {

// A class that registers itself: PLATFORM_REGISTER_CLASS(base, derived, "name").
struct Registration
{
    QString base;
    QString derived;
    QString name;
    QString file;
};

QList<Registration> registrationsUnder(const QString &root)
{
    // Matches the raw text and not codeOnly()'s, which would empty the quoted name that the third
    // group captures. Only white space may stand before the macro on its line, so one behind "//"
    // does not count.
    static const QRegularExpression registration(
        QStringLiteral(R"re(^\s*PLATFORM_REGISTER_CLASS\(\s*(\w+)\s*,\s*([\w:]+)\s*,\s*"(\w+)"\s*\))re"),
        QRegularExpression::MultilineOption);
    QList<Registration> registrations;
    const QDir rootDir(root);
    for (const QString &folder : checkedFolders()) {
        QDirIterator files(root + u'/' + folder, { QStringLiteral("*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            for (auto match = registration.globalMatch(readSource(path)); match.hasNext();) {
                const QRegularExpressionMatch found = match.next();
                registrations.append({ found.captured(1), found.captured(2), found.captured(3), path });
            }
        }
    }
    return registrations;
}

// The result points into the list, so it holds only while the list lives unchanged. Of duplicate
// registrations the first found wins.
const Registration *registered(const QList<Registration> &registrations, const QString &base, const QString &name)
{
    for (const Registration &entry : registrations) {
        if (entry.base == base && entry.name == name)
            return &entry;
    }
    return nullptr;
}

// The code of the creator's source and of its header (the header of its
// class's name).
QString creatorCode(const QString &root, const Registration &creator)
{
    QString code = codeOnly(readSource(creator.file));
    // Only the last part of a qualified name counts: "a::Foo" looks for Foo.h. Every header of
    // that name under the checked folders is added.
    const QString headerName = creator.derived.section(QStringLiteral("::"), -1) + QStringLiteral(".h");
    for (const QString &folder : checkedFolders()) {
        QDirIterator headers(root + u'/' + folder, { headerName }, QDir::Files, QDirIterator::Subdirectories);
        while (headers.hasNext())
            code += codeOnly(readSource(headers.next()));
    }
    return code;
}

bool namesAnnotationClass(const QString &code, const QList<Registration> &registrations)
{
    for (const Registration &entry : registrations) {
        // The word boundaries keep a class from being found inside a longer name, as KLFoo in
        // KLFooBar. A class registered with a qualified name has to appear in the code qualified
        // the same way.
        if (entry.base == u"KLDrawableObject"
            && code.contains(QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(QRegularExpression::escape(entry.derived)))))
            return true;
    }
    return false;
}

} // namespace

QList<ShippedTool> shippedTools(const QString &root)
{
    // The qualification is needed: a plain shippedTools() here would call this function again
    // without end.
    return testsupport::shippedTools(root + u'/' + kToolTablePath);
}

QStringList toolFindings(const QString &root)
{
    const QList<Registration> registrations = registrationsUnder(root);
    QStringList findings;
    // A table that yields no tools yields no findings either, so an empty result alone does not
    // prove that anything was checked.
    for (const ShippedTool &tool : shippedTools(root)) {
        const QString named = QStringLiteral("tool %1 (%2, %3): ").arg(tool.actionId, tool.creatorClass, tool.panelClass);
        // Without a creator there is no source to search, so the annotation check is skipped. The
        // panel is looked up regardless, which gives a tool at most two lines.
        const Registration *creator = registered(registrations, QStringLiteral("KLBaseEventHandler"), tool.creatorClass);
        if (!creator)
            findings.append(named + QStringLiteral("no creator registers by that name"));
        else if (!namesAnnotationClass(creatorCode(root, *creator), registrations))
            findings.append(named + QStringLiteral("its creator names no annotation class that registers by name"));
        if (!registered(registrations, QStringLiteral("KLPropertiesHandler"), tool.panelClass))
            findings.append(named + QStringLiteral("no panel registers by that name"));
    }
    return findings;
}

} // namespace layers
