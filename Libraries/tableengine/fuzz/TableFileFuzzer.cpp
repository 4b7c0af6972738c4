// Opens arbitrary bytes as a table: the input is split into a ".dbf" and an
// ".fpt" file (the first two bytes give the length of the ".dbf" part).
// Every field of every record is read, memos included; then one record is
// changed and one appended, so that the write paths meet damaged files too.
// Any read or write outside the files' bytes is a finding.
#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/Field4.h"
#include "tableengine/Field4memo.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr std::uint32_t kMaxRecordsRead = 2000;

const std::string& Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/tablefuzz-XXXXXX";
    return std::string(mkdtemp(name) ? name : "/tmp");
  }();
  return folder;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  if (size != 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tableengine;
  if (size < 2) return 0;
  std::size_t dbfSize = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
  const std::string dbf = Folder() + "/t.dbf";
  const std::string fpt = Folder() + "/t.fpt";
  WriteFile(dbf, data + 2, dbfSize);
  WriteFile(fpt, data + 2 + dbfSize, size - 2 - dbfSize);

  Code4 code;
  ApplyConnectionMode(code, 2, 0);
  Data4* table = code.Open(dbf);
  if (table == nullptr) return 0;
  std::size_t sum = 0;
  std::uint32_t read = 0;
  for (int rc = table->Top(); rc == r4success && read < kMaxRecordsRead; rc = table->Skip(1), ++read) {
    for (int i = 0; i < table->FieldCount(); ++i) {
      Field4 field(*table, table->Field(i).name);
      sum += field.Text().size() + static_cast<std::size_t>(field.GetInt()) + (table->Deleted() ? 1 : 0);
    }
  }
  if (table->Top() == r4success && table->FieldCount() > 0) {
    Field4 first(*table, table->Field(0).name);
    first.AssignText("fuzz");
    for (int i = 0; i < table->FieldCount(); ++i) {
      Field4memo memo(*table, table->Field(i).name);
      if (memo.IsValid()) memo.AssignText("memo");
    }
    table->Write();
    table->AppendStart();
    first.AssignText("1");
    table->Append();
  }
  table->Close();
  return sum == 0xFFFFFFFF ? 1 : 0;
}
