/*
 * A window-modal dialog that joins a name field and a rule editor to create or edit a smart
 * collection. One of the two prepare methods fills it before it is shown, and info() reads the
 * result from the widgets.
 */
#include "app/library/KLSmartFolderSheet.h"

#include "KLLibraryStrings.h"

#include "app/library/KLSmartRuleEditor.h"

#include "shared/database/KLDatabaseKeys.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

KLSmartFolderSheet::KLSmartFolderSheet(QWidget *parent)
    : QDialog(parent), mTitleField(new QLineEdit(this)), mRuleEditor(new KLSmartRuleEditor(KLSmartCriteria::fromBundle(), this))
{
    setWindowTitle(libraryText("SmartSheet_Title"));
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(libraryText("SmartSheet_Name"), mTitleField);
    layout->addLayout(form);
    layout->addWidget(mRuleEditor, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(620, 300);
}

void KLSmartFolderSheet::prepareForNewCollection()
{
    mTitleField->clear();
    mIsEditing = false;
    mRuleEditor->putNewRuleEditor();
}

// Missing keys read as an empty title and an empty rules map, for which the editor still shows a
// compound row and a blank rule.
void KLSmartFolderSheet::prepareForEditing(const QVariantMap &info)
{
    mTitleField->setText(info.value(kCollectionNameKey).toString());
    mIsEditing = true;
    mRuleEditor->editRules(info.value(kSmartRulesKey).toMap());
}

// Builds a new map with just these three keys; other entries given to prepareForEditing() are not
// carried over.
QVariantMap KLSmartFolderSheet::info() const
{
    return { { kCollectionNameKey, mTitleField->text() },
             { kCollectionTypeKey, kSmartCollectionType },
             { kSmartRulesKey, mRuleEditor->rules() } };
}
