// The expression subset that tags use: parsing against a table's fields,
// result types and widths fixed at parse time, and values over records.
#include "tableengine/DbfHeader.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/expr/Expr4.h"
#include "tableengine/expr/ExprFunctions.h"
#include "tableengine/tests/TableTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

namespace tableengine::testing {
namespace {

class ExpressionsTest : public ::testing::Test {
protected:
  testing_support::ScopedTempDir dir;
  Code4 code;
  Data4* table = nullptr;

  void SetUp() override {
    table = code.Create((dir.Path() / "expr.dbf").string(), EveryTypeFields());
    ASSERT_NE(table, nullptr);
    table->AppendStart();
    Set(*table, "NAME", "grüße abc");
    Field4(*table, "COUNT").AssignInt(42);
    Field4(*table, "SCORE").AssignDouble(-7.25);
    Set(*table, "DAY", "20240229");
    Set(*table, "WHEN", "2024022910:11:12");
    ASSERT_EQ(table->Append(), r4success);
  }

  ExprValue Evaluate(const std::string& text, int expectedCode = r4success) {
    std::unique_ptr<Expr4> expr;
    EXPECT_EQ(Expr4::Parse(table->Header(), text, expr), expectedCode) << text;
    ExprValue value;
    if (expr) expr->Evaluate(ExprRecord{&table->Header(), table->Record()}, value);
    return value;
  }
};

TEST_F(ExpressionsTest, ValuesTypesAndWidths) {
  struct Case {
    const char* text;
    ExprType type;
    std::uint32_t width;
    const char* result;  // text of a character result, or "T"/"F" of a logical one
  };
  const Case cases[] = {
      {"NAME", ExprType::Character, 40, "grüße abc"},
      {"upper(name)", ExprType::Character, 40, "GRÜßE ABC"},  // ß has no simple upper case
      {"LEFT(UPPER(NAME), 5)", ExprType::Character, 5, "GR\xC3\x9C\xC3"},  // bytes, as keys count them
      {"LEFT(NAME, 240)", ExprType::Character, 40, "grüße abc"},
      {"STRZERO(COUNT, 10) + STRZERO(ID,10)", ExprType::Character, 20, "00000000420000000001"},
      {"STRZERO(COUNT,1)", ExprType::Character, 1, "*"},
      {"STRZERO(SCORE, 4)", ExprType::Character, 4, "-007"},
      {".NOT. DELETED()", ExprType::Logical, 1, "T"},
      {"COUNT > 40 .AND. .NOT. DELETED()", ExprType::Logical, 1, "T"},
      {"COUNT = 41 .OR. SCORE = -7.25", ExprType::Logical, 1, "T"},
      {"NAME = 'grü'", ExprType::Logical, 1, "T"},
      {"NAME = [grüße abc   ]", ExprType::Logical, 1, "T"},
      {"NAME <> \"x\"", ExprType::Logical, 1, "T"},
      {"NAME < 'h'", ExprType::Logical, 1, "T"},
      {"COUNT >= 42 .AND. COUNT <= 42", ExprType::Logical, 1, "T"},
      {".NOT. (COUNT = 42 .OR. .T.) .OR. .F.", ExprType::Logical, 1, "F"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Expr4> expr;
    ASSERT_EQ(Expr4::Parse(table->Header(), c.text, expr), r4success) << c.text;
    EXPECT_EQ(expr->Type(), c.type) << c.text;
    if (c.type == ExprType::Character) {
      EXPECT_EQ(expr->Width(), c.width) << c.text;
    }
    ExprValue value;
    expr->Evaluate(ExprRecord{&table->Header(), table->Record()}, value);
    std::string expected = c.result;
    if (c.type == ExprType::Character) {
      expected.resize(c.width, ' ');
      EXPECT_EQ(value.text, expected) << c.text;
    } else {
      EXPECT_EQ(value.logical ? "T" : "F", expected) << c.text;
    }
  }
  EXPECT_EQ(Evaluate("DAY").type, ExprType::Date);
  EXPECT_EQ(Evaluate("WHEN").type, ExprType::DateTime);
  // Milliseconds from Julian day 0.
  EXPECT_DOUBLE_EQ(Evaluate("WHEN").number, Evaluate("DAY").number * 86400000.0 + 36672000.0);
}

TEST_F(ExpressionsTest, BadTextIsRefusedWithACode) {
  const char* bad[] = {"",          "NOSUCH",           "NAME +",          "UPPER(COUNT)",    "LEFT(NAME, COUNT)",
                       "NAME = 1",  "NOTE",             "(NAME",           "'open",           ".NOT. NAME",
                       "FOO(NAME)", "COUNT .AND. .T.",  "STRZERO(COUNT)", "NAME NAME",       "LEFT(NAME, 0)",
                       "DELETED(1)", "COUNT = -",        "@"};
  for (const char* text : bad) {
    std::unique_ptr<Expr4> expr;
    EXPECT_EQ(Expr4::Parse(table->Header(), text, expr), e4expression) << text;
    EXPECT_EQ(expr, nullptr);
  }
  // Deep nesting is refused, not a stack overflow.
  std::unique_ptr<Expr4> expr;
  EXPECT_EQ(Expr4::Parse(table->Header(), std::string(100000, '(') + "NAME" + std::string(100000, ')'), expr),
            e4expression);
  std::string negations;
  for (int i = 0; i < 50000; ++i) negations += ".NOT. ";
  EXPECT_EQ(Expr4::Parse(table->Header(), negations + ".T.", expr), e4expression);
}

TEST(UpperUtf8Test, KeepsTheWidthAndLeavesInvalidBytes) {
  EXPECT_EQ(UpperUtf8("abcäöü"), "ABCÄÖÜ");
  EXPECT_EQ(UpperUtf8("ß"), "ß");  // no simple upper-case mapping
  EXPECT_EQ(UpperUtf8(std::string("a\xff\xc3", 3)), std::string("A\xff\xc3", 3));
  EXPECT_EQ(UpperUtf8("ǆ").size(), std::string("ǆ").size());
}

}  // namespace
}  // namespace tableengine::testing
