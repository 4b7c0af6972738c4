// Parses arbitrary text as a query over a table with a field of every type,
// a memo and a second table reachable by alias, with a named calculation
// registered; whatever parses is evaluated over a record and over the blank
// record of the end. Text is either refused with a code or evaluated: any
// crash, hang, read outside a value or unbounded recursion is a finding.
#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/Field4.h"
#include "tableengine/Field4memo.h"
#include "tableengine/expr/Expr4.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

struct Tables {
  tableengine::Code4 code;
  tableengine::Data4* main = nullptr;
  tableengine::Data4* other = nullptr;
};

Tables& Open() {
  static Tables* tables = [] {
    char name[] = "/tmp/exprfuzz-XXXXXX";
    const std::string folder = mkdtemp(name) ? name : "/tmp";
    auto* made = new Tables;
    made->code.safety = false;
    made->main = made->code.Create(folder + "/Main.dbf", {{"NAME", 'C', 40, 0, 0},
                                                          {"COUNT", 'I', 4, 0, 0},
                                                          {"ID", 'B', 8, 0, 0},
                                                          {"DAY", 'D', 8, 0, 0},
                                                          {"WHEN", 'T', 8, 0, 0},
                                                          {"NOTE", 'M', 4, 0, 0},
                                                          {"AMOUNT", 'N', 12, 2, 0},
                                                          {"FLAG", 'L', 1, 0, 0}});
    made->other = made->code.Create(folder + "/Other.dbf", {{"ASSET_ID", 'B', 8, 0, 0}, {"TEXT", 'C', 10, 0, 0}});
    made->main->AppendStart();
    tableengine::Field4(*made->main, "NAME").AssignText("Grüße abc");
    tableengine::Field4(*made->main, "COUNT").AssignInt(42);
    tableengine::Field4memo(*made->main, "NOTE").AssignText("memo\x04text");
    made->main->Append();
    made->code.CalcCreate(*made->main, "DateExpr", "COUNT > 1 .AND. .NOT. DELETED()");
    return made;
  }();
  return *tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Tables& tables = Open();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<tableengine::Expr4> expr;
  if (tableengine::Expr4::Parse(*tables.main, text, expr) != tableengine::r4success) return 0;
  tableengine::ExprValue value;
  tables.main->Go(1);
  expr->Evaluate(value);
  tables.main->Go(1000);  // the blank record of the end
  expr->Evaluate(value);
  return 0;
}
