#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace layers {

// One use of the system that only the platform layer may make.
struct LayerRule
{
    QString what;               // "an OS header", named in the report
    QRegularExpression pattern; // matched against each line of a source file
    QStringList allowedFolders; // folders that may, relative to the root: beside platform/, or within it
    // Whether the rest of platform/ keeps the rule too, leaving it to the
    // allowed folders within it.
    bool platformKeepsIt = false;
    // Folders that may not, where the rule is one of an area: everything
    // else may (allowedFolders is then unused).
    QStringList deniedFolders = {};
};

// Where a rule is broken.
struct LayerFinding
{
    QString file; // relative to the root
    int line = 0;
    QString what;
    QString text;

    QString toString() const;
    bool operator==(const LayerFinding &) const = default;
};

// The rules: OS headers, /proc, processes, X11, property lists, D-Bus, Qt
// Multimedia, PipeWire and the font libraries only in platform/; FFmpeg only
// in platform/av; the tray icon only in platform/tray; network clients only in
// platform/network; Qt WebEngine only in platform/web; SQLite only in shared/database; Clipper and lib2geom only
// in shared/geometry. And the areas' own rules: the timeline's model and
// commands (shared/timeline) include no views and no Qt Widgets, and the
// timeline's views (app/timeline) do not reach up into the video editor
// (app/videoeditor), which may include both.
const QList<LayerRule> &layerRules();

// The folders of a source tree whose code the programs are built from and that
// therefore keep the rules (tests and benchmarks may reach the system to set up
// or measure). platform/ is checked too, for the rules it keeps.
const QStringList &checkedFolders();

// The files matching the name filters under root's checked folders and
// platform/, relative to root, sorted within each folder.
QStringList treeFiles(const QString &root, const QStringList &nameFilters);

// Every place in the sources under root's checked folders that breaks a rule.
QList<LayerFinding> findLayerViolations(const QString &root);

} // namespace layers
