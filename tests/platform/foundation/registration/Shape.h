#pragma once

#include <QString>

namespace registrytests {

// The base of the classes that RegisteredShapes.cpp registers by name.
class Shape
{
public:
    virtual ~Shape() = default;
    virtual QString kind() const = 0;
};

} // namespace registrytests
