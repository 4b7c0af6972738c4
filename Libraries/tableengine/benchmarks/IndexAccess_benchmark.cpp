// Tag walks and seeks, the hot paths of lists and id look-ups, and the cost
// of keeping tags current: a seek of an id, a skip in tag order, and an
// append to an indexed table (which writes the whole index file).
// Figures come from scripts/benchmark.sh, never from the tests.
#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/Field4.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace tableengine;

// A table of count records with an id tag and a name tag.
std::string IndexedTable(const char* name, int count) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tableengine-benchmark";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / name).string();
  for (const char* extension : {".dbf", ".fpt", ".cdx"}) std::filesystem::remove(path + extension);
  Code4 code;
  code.accessMode = kOpenDenyRW;
  Data4* table = code.Create(path,
                             {{"NAME", 'C', 40, 0, 0}, {"ID", 'B', 8, 0, kAttributeAutoIncrement}},
                             {{"ID_ND_TAG", "ID", ".NOT. DELETED()", 20, 0}, {"NAME_TAG", "UPPER(NAME)", "", 0, 0}});
  Field4 field(*table, "NAME");
  for (int i = 0; i < count; ++i) {
    table->AppendStart();
    field.AssignText("name " + std::to_string((i * 7919) % count));
    table->Append();
  }
  table->Close();
  return path;
}

void SeekId(benchmark::State& state) {
  const std::string path = IndexedTable("seek", 100000);
  Code4 code;
  ApplyConnectionMode(code, static_cast<int>(state.range(0)), 0);
  Data4* table = code.Open(path);
  table->Select("ID_ND_TAG");
  double id = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table->Seek(id));
    id = id >= 100000 ? 1 : id + 7;
  }
}
BENCHMARK(SeekId)->Arg(0)->Arg(2);

void SkipInTag(benchmark::State& state) {
  const std::string path = IndexedTable("skip", 100000);
  Code4 code;
  ApplyConnectionMode(code, static_cast<int>(state.range(0)), 0);
  Data4* table = code.Open(path);
  table->Select("NAME_TAG");
  table->Top();
  for (auto _ : state) {
    if (table->Skip(1) != r4success) table->Top();
  }
}
BENCHMARK(SkipInTag)->Arg(0)->Arg(2);

void AppendIndexed(benchmark::State& state) {
  const std::string path = IndexedTable("append-indexed", static_cast<int>(state.range(0)));
  Code4 code;
  ApplyConnectionMode(code, 0, 0);
  Data4* table = code.Open(path);
  Field4 name(*table, "NAME");
  for (auto _ : state) {
    table->AppendStart();
    name.AssignText("appended");
    benchmark::DoNotOptimize(table->Append());
  }
}
BENCHMARK(AppendIndexed)->Arg(1000)->Arg(100000);

}  // namespace
