// The expression language: parsing against a table's fields (and, for
// queries, its context's other tables and named calculations), result types
// and widths fixed at parse time, values over records, and refusals.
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

  // Parsed against the open table, as queries and sorts are; "T"/"F" for a
  // logical result, the text of a character one, "!" for a refusal.
  std::string Query(const std::string& text) {
    std::unique_ptr<Expr4> expr;
    if (Expr4::Parse(*table, text, expr) != r4success) return "!";
    ExprValue value;
    expr->Evaluate(value);
    if (value.type == ExprType::Logical) return value.logical ? "T" : "F";
    return value.text;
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

// Every function and operator of the language over one record: NAME is
// "grüße abc" (40 wide), COUNT 42, SCORE -7.25, WHEN 2024-02-29 10:11:12,
// NOTE "Memo Text".
TEST_F(ExpressionsTest, TheWholeLanguageOverOneRecord) {
  ASSERT_EQ(table->Go(1), r4success);
  ASSERT_EQ(Set(*table, "NOTE", "Memo Text"), r4success);
  ASSERT_EQ(Set(*table, "WIDE", "  padded"), r4success);
  ASSERT_EQ(table->Write(), r4success);
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      // string comparison rules: "=" takes the right side's length
      {"NAME = 'grüße'", "T"},
      {"NAME = PADR('grüße', 40)", "F"},
      {"NAME = PADR('grüße abc', 40)", "T"},
      {"'grü' = NAME", "F"},  // the left side is shorter than the right
      {"NAME <> 'grüße'", "F"},
      {"NAME = ''", "T"},
      {"'abc' < 'abd'", "T"},
      {"'abc' <= 'abc   '", "T"},  // ordering pads the shorter side with blanks
      {"'abc ' >= 'abc'", "T"},
      // "$" and "+"
      {"'BC' $ UPPER(NAME)", "T"},
      {"'bc' $ UPPER(NAME)", "F"},
      {"'' $ NAME", "F"},
      {"UPPER(\"CAT\") $ UPPER('the cat')", "T"},
      {"'a' + 'b' = 'ab'", "T"},
      {"COUNT + 1 = 43", "T"},
      // functions
      {"PADR(LTRIM(WIDE), 3)", "pad"},
      {"(PADR(LTRIM(WIDE),1) <> ' ')", "T"},
      {"(PADR(LTRIM(NOTE),1) <> ' ')", "T"},
      {"TRIM(NAME) + '|'", "grüße abc|"},
      {"LTRIM('  x ') + '|'", "x |"},
      {"UPPER(TRIM(NAME)) = UPPER('GRÜSSE')", "F"},
      {"UPPER(TRIM(NAME)) = UPPER('grüße ABC')", "T"},
      {"PADR('abc', 2)", "ab"},
      {"STRZERO(COUNT, 10) + STRZERO(COUNT,17)", "000000004200000000000000042"},
      // memos: upper case, concatenation and character 4 inside quotes
      {"UPPER(NOTE)", "MEMO TEXT"},
      {"UPPER(NOTE)+'\x04' = UPPER('memo text\x04')", "T"},
      {"LEFT(NOTE, 4)", "Memo"},
      // date-times, to the millisecond; the empty one is lowest
      {"WHEN >= DATETIME(2024, 2, 29, 10, 11, 12, 0) .AND. WHEN < DATETIME(2024,2,29,10,11,12,1)", "T"},
      {"WHEN > DATETIME(2024, 2, 29, 10, 11, 12, 1)", "F"},
      {"DATETIME(0, 0, 0, 0, 0, 0, 0) < WHEN", "T"},
      // numbers: decimals, unary minus, 19-digit ids
      {"SCORE = -7.25", "T"},
      {"SCORE < -7", "T"},
      {"COUNT <> 9223372036854775807", "T"},
      // precedence: .NOT. before .AND. before .OR.; blanks carry no meaning
      {".T. .OR. .F. .AND. .F.", "T"},
      {"(.T. .OR. .F.) .AND. .F.", "F"},
      {".NOT. .F. .AND. .F.", "F"},
      {".not..t..or..t.", "T"},
      {"COUNT=42.AND.NAME='g'", "T"},
      // the table's own alias
      {"EXPR->COUNT = 42 .AND. expr->NAME = 'gr'", "T"},
      {"LEFT(UPPER(EXPR->NOTE), 2)", "ME"},
  };
  for (const auto& c : cases) {
    std::string got = Query(c.text);
    if (got == "!") ADD_FAILURE() << "refused: " << c.text;
    if (got.size() > 1) got.erase(got.find_last_not_of(' ') + 1);
    EXPECT_EQ(got, c.result) << c.text;
  }
  // Widths at parse time: PADR and LEFT n, TRIM keeps its argument's.
  const struct {
    const char* text;
    std::uint32_t width;
  } widths[] = {{"PADR(NAME, 520)", 520}, {"TRIM(NAME)", 40}, {"LTRIM(WIDE)", 781},
                {"PADR('x',10) + NAME", 50}, {"LEFT(NOTE, 40)", 40}};
  for (const auto& w : widths) {
    std::unique_ptr<Expr4> expr;
    ASSERT_EQ(Expr4::Parse(*table, w.text, expr), r4success) << w.text;
    EXPECT_EQ(expr->Width(), w.width) << w.text;
  }
}

TEST_F(ExpressionsTest, OtherTablesAndNamedCalculations) {
  Data4* other = code.Create((dir.Path() / "JoinOther.dbf").string(), {{"ASSET_ID", 'B', 8, 0, 0}, {"TEXT", 'C', 10, 0, 0}});
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(table->Go(1), r4success);
  EXPECT_EQ(Query("joinother->ASSET_ID = 0"), "T");  // no record: blank, zero
  other->AppendStart();
  Field4(*other, "ASSET_ID").AssignDouble(42);
  Set(*other, "TEXT", "slave");
  ASSERT_EQ(other->Append(), r4success);
  EXPECT_EQ(Query("JoinOther->ASSET_ID = COUNT .AND. JOINOTHER->TEXT = 'sl'"), "T");
  EXPECT_EQ(Query("NoSuch->TEXT = 'x'"), "!");
  EXPECT_EQ(Query("JoinOther->NOSUCH = 'x'"), "!");

  // Registered, called, replaced, removed.
  ASSERT_EQ(code.CalcCreate(*table, "DateExpr", "COUNT = 42"), r4success);
  std::unique_ptr<Expr4> before;
  ASSERT_EQ(Expr4::Parse(*table, "DateExpr() .AND. .NOT. DELETED()", before), r4success);
  EXPECT_TRUE(before->IsTrue());
  ASSERT_EQ(code.CalcCreate(*table, "DATEEXPR", "COUNT = 1"), r4success);
  EXPECT_EQ(Query("dateexpr()"), "F");
  EXPECT_TRUE(before->IsTrue());  // keeps the calculation it was parsed with
  // A calculation over another table reads that table's record.
  ASSERT_EQ(code.CalcCreate(*other, "CStringORExp", "'LAV' $ UPPER(TEXT)"), r4success);
  EXPECT_EQ(Query("CStringORExp() .AND. COUNT = 42"), "T");
  code.CalcDelete("cstringorexp");
  EXPECT_EQ(Query("CStringORExp()"), "!");
  EXPECT_EQ(code.CalcCreate(*table, "UPPER", "COUNT = 1"), e4parm);
  EXPECT_EQ(code.CalcCreate(*table, "a b", "COUNT = 1"), e4parm);
  EXPECT_EQ(code.CalcCreate(*table, "Bad", "COUNT ="), e4expression);
  EXPECT_EQ(Query("Bad()"), "!");
  EXPECT_EQ(Query("DateExpr(1)"), "!");
}

// A bad query is refused with a code and recorded, but never reported to the
// error hook: the catalogue's hook would have every index rebuilt.
TEST_F(ExpressionsTest, BadQueriesAreRefusedWithoutTheErrorHook) {
  int hookCalls = 0;
  code.SetErrorHook([&](Code4*, int, long, const char*, const char*, const char*) { ++hookCalls; });
  const char* bad[] = {"NAME $ COUNT", "DATETIME(2024, 2, 30, 0, 0, 0, 0)", "DATETIME(2024, 1, 1, 24, 0, 0, 0)",
                       "DATETIME(1,2,3)", "PADR(NAME)", "PADR(NAME, COUNT)", "TRIM(COUNT)", "NOTE = 1",
                       "->NAME", "EXPR->", "EXPR->->NAME", "NAME = 'a' .AND.", "'a' $", "$ 'a'",
                       "LTRIM(NAME, 1)", "COUNT = 1 = 1", "[unclosed"};
  for (const char* text : bad) {
    code.ErrorSet(0);
    EXPECT_EQ(Query(text), "!") << text;
    EXPECT_EQ(code.ErrorCode(), e4expression) << text;
  }
  EXPECT_EQ(hookCalls, 0);
}

TEST(UpperUtf8Test, KeepsTheWidthAndLeavesInvalidBytes) {
  EXPECT_EQ(UpperUtf8("abcäöü"), "ABCÄÖÜ");
  EXPECT_EQ(UpperUtf8("ß"), "ß");  // no simple upper-case mapping
  EXPECT_EQ(UpperUtf8(std::string("a\xff\xc3", 3)), std::string("A\xff\xc3", 3));
  EXPECT_EQ(UpperUtf8("ǆ").size(), std::string("ǆ").size());
}

}  // namespace
}  // namespace tableengine::testing
