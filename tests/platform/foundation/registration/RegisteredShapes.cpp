// Classes that register themselves and that nothing else refers to: the library
// holding them is linked whole, as every library of self-registering classes is.

#include "Shape.h"

#include "platform/foundation/ClassRegistry.h"

namespace registrytests {

namespace {

class Circle : public Shape
{
public:
    QString kind() const override { return QStringLiteral("circle"); }
};

class Polygon : public Shape
{
public:
    QString kind() const override { return QStringLiteral("polygon"); }
};

} // namespace

PLATFORM_REGISTER_CLASS(Shape, Circle, "KLCircle");
PLATFORM_REGISTER_CLASS(Shape, Polygon, "KLPolygon");

} // namespace registrytests
