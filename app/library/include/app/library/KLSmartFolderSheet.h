#pragma once

#include <QDialog>
#include <QVariantMap>

class KLSmartRuleEditor;
class QLineEdit;

// The sheet in which a smart collection is named and its rules are edited.
// Accepted, info() is {"CollectionName", "CollectionType": 4, "SmartRules"}.
class KLSmartFolderSheet : public QDialog
{
    Q_OBJECT

public:
    explicit KLSmartFolderSheet(QWidget *parent = nullptr);

    // A new smart collection: an empty name and one rule of the first choices.
    void prepareForNewCollection();
    // An existing one: its "CollectionName" and "SmartRules".
    void prepareForEditing(const QVariantMap &info);
    bool isEditing() const { return mIsEditing; }
    QVariantMap info() const;
    KLSmartRuleEditor *ruleEditor() const { return mRuleEditor; }
    QLineEdit *titleField() const { return mTitleField; }

private:
    QLineEdit *mTitleField = nullptr;
    KLSmartRuleEditor *mRuleEditor = nullptr;
    bool mIsEditing = false;
};
