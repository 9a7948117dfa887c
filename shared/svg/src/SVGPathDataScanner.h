#pragma once

#include <QStringView>

#include <optional>

// Reads path data element by element straight from its text: each letter
// alone and each number as written ("M10-5.5L3e2" gives M, 10, -5.5, L,
// 3e2; "1.5.5" gives 1.5 and .5), with separators and every character that
// starts neither passed over. A command letter (an ASCII letter) ends the
// operands of the command before it.
class SVGPathDataScanner
{
public:
    explicit SVGPathDataScanner(QStringView data) : mData(data) {}

    // The next element, command letter or not.
    std::optional<QStringView> next();
    // The next element when it is no command letter; nothing at a command
    // letter or the end, which stay unread.
    std::optional<QStringView> nextOperand();
    // An arc's flag, the operand's first character when that is "0" or "1"
    // (so flags may be written together: "0110" is two flags and the number
    // 10); any other operand is read whole.
    std::optional<QStringView> nextFlag();
    // Passes over the elements before the first command letter.
    void skipToCommand();

    static bool isCommand(QStringView element);

private:
    // Moves to the start of the next element and measures it (a length of
    // 0 at the end).
    void settle();
    QStringView take(qsizetype length);

    QStringView mData;
    qsizetype mPosition = 0;
    qsizetype mLength = 0;
};
