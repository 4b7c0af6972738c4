// Lists, look-ups and writes of the catalogue beside SQLite on the same data
// and the same question: BM_<Name> is the table engine, BM_<Name>_Reference
// SQLite (an indexed table in a file, synchronous off, as the engine does
// not force its writes to disc either). The argument is the number of
// assets: 10,000, 100,000 and 500,000; the join table holds 4 rows per
// asset (2 million at 500,000 assets). Lists over one folder or one keyword
// hold 50 and 40 rows whatever the table's size, so a rate that falls with
// the size means a scan where a key range should be.
//
// The tables are made once per size in the temp folder and kept between
// runs; TABLEENGINE_BENCH_REBUILD=1 makes them anew.
#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/Field4.h"
#include "tableengine/Relate4.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace tableengine;

constexpr int kAssetsPerFolder = 50;
constexpr int kJoinRowsPerAsset = 4;

std::filesystem::path Folder(long assets) {
  return std::filesystem::temp_directory_path() / "tableengine-query-benchmark" / std::to_string(assets);
}

std::string Name(long i) {
  return "name " + std::to_string((i * 7919) % 1000003);
}

// Keyword of join row r: the rows of one keyword are spread over the table.
long KeywordOf(long row, long assets) {
  return row % (assets * kJoinRowsPerAsset / 40);
}

void MakeEngineTables(const std::filesystem::path& folder, long assets) {
  Code4 code;
  code.accessMode = kOpenDenyRW;
  code.safety = false;
  // The tags are built after the appends, in one sort each.
  Data4* asset = code.Create((folder / "Asset.dbf").string(),
                             {{"ASSET_ID", 'B', 8, 0, 0}, {"NAME", 'C', 60, 0, 0}, {"FOLDER_ID", 'B', 8, 0, 0}});
  Field4 id(*asset, "ASSET_ID"), name(*asset, "NAME"), folderId(*asset, "FOLDER_ID");
  for (long i = 1; i <= assets; ++i) {
    asset->AppendStart();
    id.AssignDouble(static_cast<double>(i));
    name.AssignText(Name(i));
    folderId.AssignDouble(static_cast<double>((i - 1) / kAssetsPerFolder));
    asset->Append();
  }
  asset->CreateIndex({{"ID_ND_TAG", "ASSET_ID", ".NOT. DELETED()", 20, 0},
                      {"FOLDER_TAG", "FOLDER_ID", ".NOT. DELETED()", 0, 0},
                      {"NAME_TAG", "LEFT(UPPER(NAME), 40)", "", 0, 0}});
  Data4* join = code.Create((folder / "JoinKeywordAsset.dbf").string(),
                            {{"ASSET_ID", 'B', 8, 0, 0}, {"KW_ID", 'B', 8, 0, 0}});
  Field4 joinAsset(*join, "ASSET_ID"), keyword(*join, "KW_ID");
  for (long r = 0; r < assets * kJoinRowsPerAsset; ++r) {
    join->AppendStart();
    joinAsset.AssignDouble(static_cast<double>(r / kJoinRowsPerAsset + 1));
    keyword.AssignDouble(static_cast<double>(KeywordOf(r, assets)));
    join->Append();
  }
  join->CreateIndex({{"ASS_ID_TAG", "ASSET_ID", ".NOT. DELETED()", 0, 0}, {"KW_TAG", "KW_ID", ".NOT. DELETED()", 0, 0}});
  code.CloseAll();
}

void Exec(sqlite3* db, const char* sql) {
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void MakeReferenceTables(const std::filesystem::path& folder, long assets) {
  sqlite3* db = nullptr;
  sqlite3_open((folder / "reference.db").string().c_str(), &db);
  Exec(db, "PRAGMA synchronous=OFF; BEGIN;"
           "CREATE TABLE asset(asset_id INTEGER, name TEXT, folder_id INTEGER);"
           "CREATE TABLE join_kw(asset_id INTEGER, kw_id INTEGER);");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO asset VALUES(?,?,?)", -1, &insert, nullptr);
  for (long i = 1; i <= assets; ++i) {
    const std::string name = Name(i);
    sqlite3_bind_int64(insert, 1, i);
    sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 3, (i - 1) / kAssetsPerFolder);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_prepare_v2(db, "INSERT INTO join_kw VALUES(?,?)", -1, &insert, nullptr);
  for (long r = 0; r < assets * kJoinRowsPerAsset; ++r) {
    sqlite3_bind_int64(insert, 1, r / kJoinRowsPerAsset + 1);
    sqlite3_bind_int64(insert, 2, KeywordOf(r, assets));
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Exec(db, "CREATE UNIQUE INDEX asset_id ON asset(asset_id); CREATE INDEX asset_folder ON asset(folder_id);"
           "CREATE INDEX asset_name ON asset(upper(substr(name, 1, 40)));"
           "CREATE INDEX join_asset ON join_kw(asset_id); CREATE INDEX join_kw_id ON join_kw(kw_id); COMMIT;");
  sqlite3_close(db);
}

// The folder of one size's tables, made when missing.
std::filesystem::path Tables(long assets) {
  const std::filesystem::path folder = Folder(assets);
  const bool rebuild = std::getenv("TABLEENGINE_BENCH_REBUILD") != nullptr;
  if (rebuild || !std::filesystem::exists(folder / "complete")) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    MakeEngineTables(folder, assets);
    MakeReferenceTables(folder, assets);
    std::filesystem::create_directories(folder / "complete");
  }
  return folder;
}

struct Engine {
  Code4 code;
  Data4* asset = nullptr;
  Data4* join = nullptr;
  explicit Engine(long assets, int mode = 0) {
    const std::filesystem::path folder = Tables(assets);
    ApplyConnectionMode(code, mode, 0);
    asset = code.Open((folder / "Asset.dbf").string());
    join = code.Open((folder / "JoinKeywordAsset.dbf").string());
  }
};

struct Reference {
  sqlite3* db = nullptr;
  explicit Reference(long assets) {
    sqlite3_open((Tables(assets) / "reference.db").string().c_str(), &db);
    Exec(db, "PRAGMA synchronous=OFF");
  }
  ~Reference() { sqlite3_close(db); }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return statement;
  }
};

// Steps a statement to its end; the rows it gave.
long Rows(sqlite3_stmt* statement) {
  long rows = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
    ++rows;
  }
  sqlite3_reset(statement);
  return rows;
}

// ---- seek by id, prefix seek ------------------------------------------------

void BM_SeekId(benchmark::State& state) {
  Engine engine(state.range(0));
  engine.asset->Select("ID_ND_TAG");
  Field4 name(*engine.asset, "NAME");
  long id = 1;
  for (auto _ : state) {
    engine.asset->Seek(static_cast<double>(id));
    benchmark::DoNotOptimize(name.Text());
    id = (id + 7919) % state.range(0) + 1;
  }
}

void BM_SeekId_Reference(benchmark::State& state) {
  Reference reference(state.range(0));
  sqlite3_stmt* select = reference.Prepare("SELECT name FROM asset WHERE asset_id = ?");
  long id = 1;
  for (auto _ : state) {
    sqlite3_bind_int64(select, 1, id);
    Rows(select);
    id = (id + 7919) % state.range(0) + 1;
  }
  sqlite3_finalize(select);
}

void BM_PrefixSeek(benchmark::State& state) {
  Engine engine(state.range(0));
  engine.asset->Select("NAME_TAG");
  Field4 id(*engine.asset, "ASSET_ID");
  long i = 1;
  for (auto _ : state) {
    const std::string prefix = "NAME " + std::to_string((i * 7919) % 1000003).substr(0, 3);
    engine.asset->Seek(prefix);
    benchmark::DoNotOptimize(id.GetDouble());
    i = (i + 13) % state.range(0) + 1;
  }
}

void BM_PrefixSeek_Reference(benchmark::State& state) {
  Reference reference(state.range(0));
  sqlite3_stmt* select = reference.Prepare(
      "SELECT asset_id FROM asset WHERE upper(substr(name, 1, 40)) >= ? ORDER BY upper(substr(name, 1, 40)) LIMIT 1");
  long i = 1;
  for (auto _ : state) {
    const std::string prefix = "NAME " + std::to_string((i * 7919) % 1000003).substr(0, 3);
    sqlite3_bind_text(select, 1, prefix.c_str(), -1, SQLITE_TRANSIENT);
    Rows(select);
    i = (i + 13) % state.range(0) + 1;
  }
  sqlite3_finalize(select);
}

// ---- lists --------------------------------------------------------------------

// Every asset whose name holds "99": a scan of the whole table.
void BM_FilterScan(benchmark::State& state) {
  Engine engine(state.range(0));
  Relate4 relation(*engine.asset);
  relation.SetQuery("'99' $ NAME .AND. .NOT. DELETED()");
  for (auto _ : state) {
    relation.Top();
    benchmark::DoNotOptimize(relation.Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FilterScan_Reference(benchmark::State& state) {
  Reference reference(state.range(0));
  sqlite3_stmt* select = reference.Prepare("SELECT asset_id FROM asset WHERE instr(name, '99') > 0");
  for (auto _ : state) benchmark::DoNotOptimize(Rows(select));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The assets of one folder: "FOLDER_ID = n .AND. .NOT. DELETED()".
void BM_FolderList(benchmark::State& state) {
  Engine engine(state.range(0));
  Field4 id(*engine.asset, "ASSET_ID");
  long folder = 0;
  const long folders = state.range(0) / kAssetsPerFolder;
  for (auto _ : state) {
    Relate4 relation(*engine.asset);
    relation.SetQuery("FOLDER_ID = " + std::to_string(folder) + " .AND. .NOT. DELETED()");
    for (int rc = relation.Top(); rc == r4success; rc = relation.Skip(1)) benchmark::DoNotOptimize(id.GetDouble());
    folder = (folder + 37) % folders;
  }
  state.SetItemsProcessed(state.iterations() * kAssetsPerFolder);
}

void BM_FolderList_Reference(benchmark::State& state) {
  Reference reference(state.range(0));
  sqlite3_stmt* select = reference.Prepare("SELECT asset_id FROM asset WHERE folder_id = ?");
  long folder = 0;
  const long folders = state.range(0) / kAssetsPerFolder;
  for (auto _ : state) {
    sqlite3_bind_int64(select, 1, folder);
    Rows(select);
    folder = (folder + 37) % folders;
  }
  state.SetItemsProcessed(state.iterations() * kAssetsPerFolder);
}

// The assets of one keyword: the join table restricted to the keyword
// through its tag, the asset read through a skip slave.
void BM_KeywordRelation(benchmark::State& state) {
  Engine engine(state.range(0));
  Field4 name(*engine.asset, "NAME");
  long keyword = 0;
  const long keywords = state.range(0) * kJoinRowsPerAsset / 40;
  for (auto _ : state) {
    Relate4 relation(*engine.join);
    int number = -1;
    relation.AddSlave(-1, *engine.asset, "ASSET_ID", "ID_ND_TAG", kRelateExact, RelateMissing::Skip, number);
    relation.SetQuery("KW_ID = " + std::to_string(keyword) + " .AND. .NOT. DELETED()");
    for (int rc = relation.Top(); rc == r4success; rc = relation.Skip(1)) benchmark::DoNotOptimize(name.Text());
    keyword = (keyword + 37) % keywords;
  }
  state.SetItemsProcessed(state.iterations() * 40);
}

void BM_KeywordRelation_Reference(benchmark::State& state) {
  Reference reference(state.range(0));
  sqlite3_stmt* select = reference.Prepare(
      "SELECT a.name FROM join_kw j JOIN asset a ON a.asset_id = j.asset_id WHERE j.kw_id = ?");
  long keyword = 0;
  const long keywords = state.range(0) * kJoinRowsPerAsset / 40;
  for (auto _ : state) {
    sqlite3_bind_int64(select, 1, keyword);
    Rows(select);
    keyword = (keyword + 37) % keywords;
  }
  state.SetItemsProcessed(state.iterations() * 40);
}

// 100 wanted ids in a temporary id table joined to the assets.
void BM_TempIdJoin(benchmark::State& state) {
  Engine engine(state.range(0));
  engine.code.createTemporary = true;
  Data4* ids = engine.code.Create("", {{"TEMPID", 'B', 8, 0, 0}}, {{"TEMPID_TAG", "TEMPID", "", 20, 0}});
  engine.code.createTemporary = false;
  Field4 tempId(*ids, "TEMPID"), name(*engine.asset, "NAME");
  for (long i = 0; i < 100; ++i) {
    ids->AppendStart();
    tempId.AssignDouble(static_cast<double>((i * 7919) % state.range(0) + 1));
    ids->Append();
  }
  for (auto _ : state) {
    Relate4 relation(*ids);
    int number = -1;
    relation.AddSlave(-1, *engine.asset, "TEMPID", "ID_ND_TAG", kRelateExact, RelateMissing::Skip, number);
    for (int rc = relation.Top(); rc == r4success; rc = relation.Skip(1)) benchmark::DoNotOptimize(name.Text());
  }
  state.SetItemsProcessed(state.iterations() * 100);
}

void BM_TempIdJoin_Reference(benchmark::State& state) {
  Reference reference(state.range(0));
  Exec(reference.db, "CREATE TEMP TABLE ids(tempid INTEGER PRIMARY KEY)");
  sqlite3_stmt* insert = reference.Prepare("INSERT INTO ids VALUES(?)");
  for (long i = 0; i < 100; ++i) {
    sqlite3_bind_int64(insert, 1, (i * 7919) % state.range(0) + 1);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_stmt* select = reference.Prepare("SELECT a.name FROM ids JOIN asset a ON a.asset_id = ids.tempid");
  for (auto _ : state) Rows(select);
  sqlite3_finalize(select);
  state.SetItemsProcessed(state.iterations() * 100);
}

// ---- writes -------------------------------------------------------------------

// Appends to a table of the benchmark's size with three tags. In shared
// mode (0) every append rewrites the whole index file; in a batch (mode 2,
// exclusive) the tags are kept in memory until the close.
void BM_Append(benchmark::State& state) {
  const std::filesystem::path folder = Folder(state.range(0)).parent_path() / "append";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::copy(Tables(state.range(0)) / "Asset.dbf", folder / "Asset.dbf");
  std::filesystem::copy(Tables(state.range(0)) / "Asset.cdx", folder / "Asset.cdx");
  {
    Code4 code;
    ApplyConnectionMode(code, static_cast<int>(state.range(1)), 0);
    Data4* asset = code.Open((folder / "Asset.dbf").string());
    Field4 id(*asset, "ASSET_ID"), name(*asset, "NAME");
    double next = static_cast<double>(state.range(0)) + 1;
    for (auto _ : state) {
      asset->AppendStart();
      id.AssignDouble(next++);
      name.AssignText("appended");
      asset->Append();
    }
    code.CloseAll();
  }
  std::filesystem::remove_all(folder);
  state.SetItemsProcessed(state.iterations());
}

void BM_Append_Reference(benchmark::State& state) {
  Reference reference(state.range(0));
  const bool batch = state.range(1) != 0;
  if (batch) Exec(reference.db, "BEGIN");
  sqlite3_stmt* insert = reference.Prepare("INSERT INTO asset VALUES(?, 'appended', 0)");
  long next = state.range(0) + 1;
  for (auto _ : state) {
    sqlite3_bind_int64(insert, 1, next++);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  if (batch) Exec(reference.db, "COMMIT");
  Exec(reference.db, "DELETE FROM asset WHERE name = 'appended'");
  state.SetItemsProcessed(state.iterations());
}

// A shared-mode edit: seek the asset, lock it, change its name, write, unlock.
void BM_Edit(benchmark::State& state) {
  Engine engine(state.range(0));
  engine.asset->Select("ID_ND_TAG");
  Field4 name(*engine.asset, "NAME");
  long id = 1;
  for (auto _ : state) {
    engine.asset->Seek(static_cast<double>(id));
    engine.asset->Lock(engine.asset->RecNo());
    name.AssignText(Name(id));  // the same name: the table stays as made
    engine.asset->Write();
    engine.asset->Unlock();
    id = (id + 7919) % state.range(0) + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Edit_Reference(benchmark::State& state) {
  Reference reference(state.range(0));
  sqlite3_stmt* update = reference.Prepare("UPDATE asset SET name = ? WHERE asset_id = ?");
  long id = 1;
  for (auto _ : state) {
    const std::string name = Name(id);
    sqlite3_bind_text(update, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(update, 2, id);
    sqlite3_step(update);
    sqlite3_reset(update);
    id = (id + 7919) % state.range(0) + 1;
  }
  sqlite3_finalize(update);
  state.SetItemsProcessed(state.iterations());
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (long assets : {10000L, 100000L, 500000L}) benchmark->Arg(assets);
}

void AppendModes(benchmark::internal::Benchmark* benchmark) {
  for (long assets : {10000L, 100000L, 500000L}) {
    for (long mode : {0L, 2L}) benchmark->Args({assets, mode});
  }
}

BENCHMARK(BM_SeekId)->Apply(Sizes);
BENCHMARK(BM_SeekId_Reference)->Apply(Sizes);
BENCHMARK(BM_PrefixSeek)->Apply(Sizes);
BENCHMARK(BM_PrefixSeek_Reference)->Apply(Sizes);
BENCHMARK(BM_FilterScan)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterScan_Reference)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderList)->Apply(Sizes);
BENCHMARK(BM_FolderList_Reference)->Apply(Sizes);
BENCHMARK(BM_KeywordRelation)->Apply(Sizes);
BENCHMARK(BM_KeywordRelation_Reference)->Apply(Sizes);
BENCHMARK(BM_TempIdJoin)->Apply(Sizes);
BENCHMARK(BM_TempIdJoin_Reference)->Apply(Sizes);
BENCHMARK(BM_Append)->Apply(AppendModes)->Iterations(200);
BENCHMARK(BM_Append_Reference)->Apply(AppendModes)->Iterations(200);
BENCHMARK(BM_Edit)->Apply(Sizes)->Iterations(200);
BENCHMARK(BM_Edit_Reference)->Apply(Sizes)->Iterations(200);

}  // namespace
