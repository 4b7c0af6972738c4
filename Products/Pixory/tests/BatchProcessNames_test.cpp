#include "app/names/BatchProcessNames.h"

#include <gtest/gtest.h>

#include <string>

TEST(BatchProcessNamesTest, ProfileElementsMatchWithoutRegardToCase) {
  struct Case {
    const wchar_t* element;
    bool isOperation;
    BatchOperation operation;
  };
  using enum BatchOperation;
  const Case cases[] = {
      {L"ZvkSystems.Pixory.BatchProcess.Crop", true, Crop},
      {L"zvksystems.pixory.batchprocess.crop", true, Crop},
      {L"ZvkSystems.Pixory.BatchProcess.OutputOption", true, OutputOption},
      {L"ZvkSystems.Pixory.BatchProcess.LCE", true, LCE},
      {L"BatchProcess.Crop", false, Crop},
      {L"ZvkSystems.Pixory.BatchProcess.Crop ", false, Crop},
      {L"ZvkSystems.Pixory", false, Crop},
  };
  for (const Case& c : cases) {
    auto found = FindBatchOperationForElement(c.element);
    ASSERT_EQ(found.has_value(), c.isOperation) << c.element;
    if (found) {
      EXPECT_EQ(*found, c.operation) << c.element;
    }
  }
  for (int i = 0; i < kBatchOperationCount; ++i) {
    const auto operation = static_cast<BatchOperation>(i);
    EXPECT_EQ(FindBatchOperationForElement(GetBatchOperationElementName(operation)), operation);
  }
  EXPECT_EQ(GetBatchOperationElementName(NoiseRemoval),
            L"ZvkSystems.Pixory.BatchProcess.NoiseRemoval");
}

TEST(BatchProcessNamesTest, NoiseRemovalMethods) {
  struct Case {
    const wchar_t* name;
    bool ok;
    int method;
  };
  const Case cases[] = {{L"X", true, 0},         {L"Plus", true, 1},     {L"hybrid", true, 2},
                        {L"SQUARE", true, 3},    {L"Despeckle", true, 4}, {L"Median", false, 0},
                        {L"", false, 0}};
  for (const Case& c : cases) {
    int method = 9;
    std::wstring error;
    EXPECT_EQ(ParseNoiseRemovalMethod(c.name, method, &error), c.ok) << c.name;
    EXPECT_EQ(method, c.method) << c.name;
    EXPECT_EQ(error, c.ok ? L"" : L"unknown option: " + std::wstring(c.name));
  }
  EXPECT_STREQ(GetNoiseRemovalMethodName(2), L"Hybrid");
  EXPECT_STREQ(GetNoiseRemovalMethodName(7), L"");
  EXPECT_STREQ(GetNoiseRemovalMethodName(-1), L"");
  EXPECT_STREQ(kBatchLogDefaultTitles[0], L"  Time");
}
