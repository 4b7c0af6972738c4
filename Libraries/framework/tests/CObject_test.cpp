#include "framework/afx/CObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircleShape : public CShape {
    DECLARE_DYNCREATE(CCircleShape)
public:
    int radius = 7;
};
IMPLEMENT_DYNCREATE(CCircleShape, CShape)

class CUnrelatedShape : public CObject {
    DECLARE_DYNCREATE(CUnrelatedShape)
};
IMPLEMENT_DYNCREATE(CUnrelatedShape, CObject)

} // namespace

TEST(CObject, KindFollowsTheBaseChainOnly)
{
    CCircleShape circle;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CCircleShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CUnrelatedShape)));
    EXPECT_FALSE(circle.IsKindOf(nullptr));
    EXPECT_STREQ(circle.GetRuntimeClass()->m_lpszClassName, "CCircleShape");
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, &circle), &circle);
    CUnrelatedShape other;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, &other), nullptr);
}

TEST(CObject, DynamicCreationByRecordAndByName)
{
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CCircleShape)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCircleShape)));
    EXPECT_EQ(static_cast<CCircleShape*>(made.get())->radius, 7);

    std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject("CCircleShape"));
    ASSERT_NE(byName, nullptr);
    EXPECT_TRUE(byName->IsKindOf(RUNTIME_CLASS(CShape)));

    // A class without a creation function, or an unknown name, gives nothing.
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CShape"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}
