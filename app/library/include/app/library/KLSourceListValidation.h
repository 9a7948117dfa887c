#pragma once

#include <QString>
#include <QStringList>

// What the source list knows when one of its menu items is validated.
struct KLSourceListFacts
{
    // False while the source list is switched off.
    bool enabled = true;
    // The selected row: its collection type (0 for none) and whether it is a
    // collection rather than a group.
    qint64 selectedType = 0;
    bool selectedIsCollection = false;
    // The selected collection's name is being edited in its row.
    bool editingSelected = false;
    bool trashHoldsDocuments = false;
};

// The source list's actions, as the main menu, the context menus and the
// groups' buttons send them, and whether each is enabled. Pure.
class KLSourceListValidation
{
public:
    KLSourceListValidation() = delete;

    // The actions the source list performs.
    static const QStringList &actions();
    static bool isEnabled(const QString &action, const KLSourceListFacts &facts);

    // "createCollection:" with this tag makes a user collection; any other
    // tag opens the sheet of a new smart collection.
    static constexpr qint64 kUserCollectionTag = 8;
    static constexpr qint64 kSmartCollectionTag = 4;
};
