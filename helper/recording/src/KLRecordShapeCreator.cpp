/*
 * Supplies a fresh KLRecordObject as the blank shape.
 */
#include "helper/recording/KLRecordShapeCreator.h"

#include "helper/recording/KLRecordObject.h"

std::shared_ptr<KLShapeObject> KLRecordShapeCreator::blankShape() const
{
    return std::make_shared<KLRecordObject>();
}
