#pragma once

#include <QString>
#include <QStringView>

// A scanner over artwork text: numbers, words, single characters and
// parenthesized text, read from a position that moves on past what was read.
// A scanner that skips white space (the default) passes over it before each
// item; failing scans leave the position where it was.
class SVGScanner
{
public:
    explicit SVGScanner(QStringView text, bool skipsWhitespace = true);

    bool atEnd();
    QStringView remainder() const { return mText.mid(mPosition); }

    // A decimal number: sign, digits, fraction, exponent. scanFloat reads it
    // at single precision and widens the result.
    bool scanDouble(double *value);
    bool scanFloat(double *value);
    bool scanInteger(int *value);
    // The word, compared without regard to case.
    bool scanString(QStringView word);
    bool scanCharacter(QChar character);
    // A run of letters.
    bool scanLetters(QString *letters);
    // "(" and the text up to the next ")" (or the end), which is left
    // unscanned. Fails, leaving the position, without "(" or when the text
    // between is empty.
    bool scanStringWithinParentheses(QString *text);
    // Passes over everything up to the next white space, or up to and
    // including the next ")" when that comes first.
    void skipItem();

    // The length of the number at the start of text, 0 when there is none.
    static qsizetype numberLength(QStringView text);
    // The leading number of text at single precision, widened; white space
    // before it is skipped, anything after it ignored, and text without a
    // leading number reads 0.
    static double leadingFloat(QStringView text);

private:
    void skip();
    bool scanNumber(double *value, bool singlePrecision);

    QStringView mText;
    qsizetype mPosition = 0;
    bool mSkipsWhitespace;
};
