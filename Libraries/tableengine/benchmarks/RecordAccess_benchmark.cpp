// Record reads and writes, the hot paths of the catalogue: appends, writes of
// a locked record, and a walk through the table shared and exclusive.
// Figures come from scripts/benchmark.sh, never from the tests.
#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/Field4.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace tableengine;

std::string FreshTable(const char* name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tableengine-benchmark";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / name).string();
  std::filesystem::remove(path + ".dbf");
  std::filesystem::remove(path + ".fpt");
  Code4 code;
  Data4* table = code.Create(path, {{"NAME", 'C', 100, 0, 0},
                                    {"COUNT", 'I', 4, 0, 0},
                                    {"ID", 'B', 8, 0, kAttributeAutoIncrement},
                                    {"TS", '7', 8, 0, kAttributeAutoTimestamp}});
  table->Close();
  return path;
}

void Append(benchmark::State& state) {
  const std::string path = FreshTable("append");
  Code4 code;
  ApplyConnectionMode(code, static_cast<int>(state.range(0)), 0);
  Data4* table = code.Open(path);
  Field4 name(*table, "NAME");
  for (auto _ : state) {
    table->AppendStart();
    name.AssignText("a name of some length");
    benchmark::DoNotOptimize(table->Append());
  }
}
BENCHMARK(Append)->Arg(0)->Arg(2);

void WriteLocked(benchmark::State& state) {
  const std::string path = FreshTable("write");
  Code4 code;
  ApplyConnectionMode(code, static_cast<int>(state.range(0)), 0);
  Data4* table = code.Open(path);
  for (int i = 0; i < 1000; ++i) {
    table->AppendStart();
    table->Append();
  }
  Field4 count(*table, "COUNT");
  std::uint32_t record = 1;
  for (auto _ : state) {
    table->Go(record);
    table->Lock(record);
    count.AssignInt(static_cast<int>(record));
    benchmark::DoNotOptimize(table->Write());
    table->Unlock();
    record = record % 1000 + 1;
  }
}
BENCHMARK(WriteLocked)->Arg(0)->Arg(2);

void Walk(benchmark::State& state) {
  const std::string path = FreshTable("walk");
  {
    Code4 writer;
    Data4* table = writer.Open(path);
    for (int i = 0; i < 10000; ++i) {
      table->AppendStart();
      table->Append();
    }
  }
  Code4 code;
  ApplyConnectionMode(code, static_cast<int>(state.range(0)), 0);
  code.OptimizeStart();
  Data4* table = code.Open(path);
  Field4 count(*table, "COUNT");
  for (auto _ : state) {
    long sum = 0;
    for (int rc = table->Top(); rc == r4success; rc = table->Skip(1)) sum += count.GetInt();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(Walk)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
