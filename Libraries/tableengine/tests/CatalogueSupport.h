#pragma once
// A small synthetic catalogue for the relation and search tests: assets with
// a memo caption, their file types and asset types, category membership,
// lookup values and a temporary id table, with the tags the catalogue gives
// these tables.
#include "tableengine/tests/TableTestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tableengine::testing {

struct AssetRow {
  double id;
  const char* name;
  double folder;
  double fileType;
  const char* date;  // "YYYYMMDDhh:mm:ss.mmm"
  int online;
  const char* caption;
  bool deleted;
};

struct Catalogue {
  Data4* asset = nullptr;
  Data4* fileType = nullptr;
  Data4* assetType = nullptr;    // JoinAssetTypeFileType
  Data4* category = nullptr;     // JoinCategoryAsset
  Data4* lookup = nullptr;       // LookupValueItem
  Data4* wanted = nullptr;       // a temporary id table

  // Asset ids 1..8 (ids are not record numbers: record n holds id 9 - n).
  static std::vector<AssetRow> Assets() {
    return {
        {8, "zebra.jpg", 2, 1, "2010030512:00:00.000", 0, "a dog and a cat", false},
        {7, "Abc.png", 1, 2, "2010030400:00:00.000", 0, "Cat", false},
        {6, "abcdef.jpg", 1, 1, "2010030500:00:00.001", 0, "nothing", false},
        {5, "ABC", 2, 1, "2010030423:59:59.999", 0, "dogs", false},
        {4, "abc", 1, 1, "2010030410:00:00.000", 1, "cat", false},
        {3, "abc", 1, 2, "2009010100:00:00.000", 0, "cat", true},
        {2, "Grüße", 3, 3, "2010030406:00:00.000", 0, "Grüße", false},
        {1, "abc", 3, 2, "2010030408:00:00.000", 0, "", false},
    };
  }

  bool Make(Code4& code, const std::string& folder) {
    asset = code.Create(folder + "/Asset.dbf",
                        {{"ASSET_ID", 'B', 8, 0, 0}, {"NAME", 'C', 60, 0, 0}, {"FOLDER_ID", 'B', 8, 0, 0},
                         {"FILE_TP_ID", 'B', 8, 0, 0}, {"ZVKDATE", '7', 8, 0, 0}, {"ZVKONLINE", 'I', 4, 0, 0},
                         {"CAPTION", 'M', 4, 0, 0}},
                        {{"ID_TAG", "ASSET_ID", "", 20, 0},
                         {"ID_ND_TAG", "ASSET_ID", ".NOT. DELETED()", 20, 0},
                         {"FOLDER_TAG", "FOLDER_ID", ".NOT. DELETED()", 0, 0},
                         {"FTYPID_TAG", "FILE_TP_ID", "", 0, 0},
                         {"NAME_TAG", "LEFT(UPPER(NAME), 40)", "", 0, 0}});
    fileType = code.Create(folder + "/FileType.dbf", {{"FILE_TP_ID", 'B', 8, 0, 0}, {"EXT", 'C', 10, 0, 0}},
                           {{"ID_TAG", "FILE_TP_ID", "", 20, 0}});
    assetType = code.Create(folder + "/JoinAssetTypeFileType.dbf",
                            {{"FILE_TP_ID", 'B', 8, 0, 0}, {"ASST_TP_ID", 'B', 8, 0, 0}},
                            {{"FTYPID_TAG", "FILE_TP_ID", "", 0, 0}});
    category = code.Create(folder + "/JoinCategoryAsset.dbf",
                           {{"CAT_ID", 'B', 8, 0, 0}, {"ASSET_ID", 'B', 8, 0, 0}, {"SORT_ORDER", 'I', 4, 0, 0}},
                           {{"ASS_ID_TAG", "ASSET_ID", ".NOT. DELETED()", 0, 0},
                            {"CAT_TAG", "CAT_ID", ".NOT. DELETED()", 0, 0},
                            {"CAJ_TAG", "STRZERO(CAT_ID, 10) + STRZERO(ASSET_ID, 10)", ".NOT. DELETED()", 0, 0}});
    lookup = code.Create(folder + "/LookupValueItem.dbf",
                         {{"ASSET_ID", 'B', 8, 0, 0}, {"FSF_ID", 'B', 8, 0, 0}, {"LLITEM_ID", 'B', 8, 0, 0},
                          {"FSF_LLI_CB", 'C', 34, 0, 0}},
                         {{"ASS_ID_TAG", "ASSET_ID", "", 0, 0}});
    wanted = code.Create(folder + "/TempIds.dbf", {{"TEMPID", 'B', 8, 0, 0}}, {{"TEMPID_TAG", "TEMPID", "", 20, 0}});
    if (!asset || !fileType || !assetType || !category || !lookup || !wanted) return false;
    for (const AssetRow& row : Assets()) {
      asset->AppendStart();
      Field4(*asset, "ASSET_ID").AssignDouble(row.id);
      Set(*asset, "NAME", row.name);
      Field4(*asset, "FOLDER_ID").AssignDouble(row.folder);
      Field4(*asset, "FILE_TP_ID").AssignDouble(row.fileType);
      Set(*asset, "ZVKDATE", row.date);
      Field4(*asset, "ZVKONLINE").AssignInt(row.online);
      Set(*asset, "CAPTION", row.caption);
      if (asset->Append() != r4success) return false;
      if (row.deleted && asset->DeleteRecord() != r4success) return false;
    }
    // File types 1 and 2 are images (asset type 10), 3 a document (20); 9 has no asset type.
    for (auto [type, assetTypeId] : {std::pair{1.0, 10.0}, {2.0, 10.0}, {3.0, 20.0}, {9.0, 0.0}}) {
      fileType->AppendStart();
      Field4(*fileType, "FILE_TP_ID").AssignDouble(type);
      if (fileType->Append() != r4success) return false;
      if (assetTypeId == 0) continue;
      assetType->AppendStart();
      Field4(*assetType, "FILE_TP_ID").AssignDouble(type);
      Field4(*assetType, "ASST_TP_ID").AssignDouble(assetTypeId);
      if (assetType->Append() != r4success) return false;
    }
    // Category 100 holds 7, 5, 8 in that sort order; 200 holds 5; one deleted row puts 2 in 100.
    const double rows[][3] = {{100, 8, 3}, {100, 7, 1}, {200, 5, 1}, {100, 5, 2}, {100, 2, 4}};
    for (const auto& r : rows) {
      category->AppendStart();
      Field4(*category, "CAT_ID").AssignDouble(r[0]);
      Field4(*category, "ASSET_ID").AssignDouble(r[1]);
      Field4(*category, "SORT_ORDER").AssignInt(static_cast<int>(r[2]));
      if (category->Append() != r4success) return false;
      if (r[1] == 2 && category->DeleteRecord() != r4success) return false;
    }
    // Lookup values: asset 6 has three, asset 4 one.
    const double values[][3] = {{6, 11, 1}, {4, 11, 2}, {6, 11, 3}, {6, 12, 1}};
    for (const auto& v : values) {
      lookup->AppendStart();
      Field4(*lookup, "ASSET_ID").AssignDouble(v[0]);
      Field4(*lookup, "FSF_ID").AssignDouble(v[1]);
      Field4(*lookup, "LLITEM_ID").AssignDouble(v[2]);
      if (lookup->Append() != r4success) return false;
    }
    return true;
  }

  bool Want(std::initializer_list<double> ids) {
    for (double id : ids) {
      wanted->AppendStart();
      Field4(*wanted, "TEMPID").AssignDouble(id);
      if (wanted->Append() != r4success) return false;
    }
    return true;
  }
};

}  // namespace tableengine::testing
