#include "shared/annotations/KLDrawableObject.h"

#include "platform/foundation/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

// Documents make annotations by the names they write in "ClassName"; a class
// left out by the linker or registered under another name would be lost.
TEST(AnnotationRegistry, HoldsEveryAnnotationClassByItsStoredName)
{
    const QStringList names = platform::ClassRegistry<KLDrawableObject>::shared().registeredNames();
    for (const char *name : { "KLCanvasObject", "KLImageObject", "KLShapeObject", "KLStyledImageObject" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.contains(QString::fromLatin1(name)));
        platform::Result<std::unique_ptr<KLDrawableObject>> made
            = platform::ClassRegistry<KLDrawableObject>::shared().create(QString::fromLatin1(name));
        ASSERT_TRUE(made);
        EXPECT_EQ(made.value()->className(), QString::fromLatin1(name));
    }
}

} // namespace
