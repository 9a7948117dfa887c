#pragma once

#include <QValidator>

// The base of the text fields' number formatters: each decides keystroke by
// keystroke which partial texts its field accepts. As a QValidator it answers
// Acceptable for a text it accepts and Invalid otherwise, so the field keeps
// its previous text.
class KLNumberFormatter : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    // True when the field may show `partialString`. On refusal
    // `newEditingString`, when given, is set to a null string.
    // `errorDescription` is left unchanged.
    virtual bool isPartialStringValid(const QString &partialString, QString *newEditingString,
                                      QString *errorDescription) const = 0;

    State validate(QString &input, int &pos) const override;
};
