#pragma once

#include "app/defaults/KLLibrarySwitch.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class KLKelvanoDBMigrateAction;
class QWidget;

inline const QString kChooseLibraryPath = QStringLiteral("ChooseLibraryPath");
inline const QString kChooseKelvanoLibraryPath = QStringLiteral("ChooseKelvanoLibraryPath");

// Moves the program to another library package chosen in an open sheet,
// after the user agrees to restart. A package of the product's earlier name
// is migrated into a new package first (the sheet says so while one is
// selected), and the new package becomes the library.
class KLChooseLibraryAction : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void()>;
    // Migrates the earlier package at path and answers the new package's
    // path, or an empty one when the migration was given up.
    using Migration = std::function<void(const QString &path, std::function<void(const QString &migrated)> done)>;
    // What the sheet offers: the preferences' packages of either product
    // (starting in the folder under "ChooseLibraryPath"), or the main menu's
    // packages of the earlier product ("ChooseKelvanoLibraryPath"); else the
    // Pictures folder, else the home folder.
    enum class Offer { AnyLibrary,
                       EarlierLibrary };

    explicit KLChooseLibraryAction(KLLibrarySwitch librarySwitch = {}, Migration migration = {},
                                   QObject *parent = nullptr);
    ~KLChooseLibraryAction() override;

    void showChooseLibraryWindowForWindow(QWidget *window, Completion completion, Offer offer = Offer::AnyLibrary);
    // The end of the sheet. A chosen library package the user may read and
    // write becomes the library (the one in use needs no restart); an
    // earlier package is migrated first; anything else is refused with an
    // alert. The completion runs in every case, once a migration has ended.
    void executeChooseLibraryaction(const QString &packagePath, bool accepted, const Completion &completion);
    // The note the sheet shows while an earlier package is selected.
    QLabel *accessoryView() const { return mAccessoryView; }
    // The usage event of a chosen library: this product's, or an earlier one migrated.
    static void chooseLibraryCount(bool ownLibrary);

private:
    void migrateKelvanoLibrary(const QString &path, const Completion &completion);
    void secureAccessToPackageLocation(const QString &path);
    void startMigration(const QString &path, std::function<void(const QString &migrated)> done);

    KLLibrarySwitch mLibrarySwitch;
    Migration mMigration;
    QPointer<QLabel> mAccessoryView;
    std::unique_ptr<KLKelvanoDBMigrateAction> mDbMigrateAction;
    QPointer<QWidget> mWindow;
};
