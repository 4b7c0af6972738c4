#include "tableengine/tests/CatalogueLayouts.h"

#include <cstdio>

namespace tableengine::testing {
namespace {

const char* const kLive = ".NOT. DELETED()";

// A table of the catalogue: its id field (auto-increment) and "TS"
// (auto-timestamp) follow its fields, the unique id tags its tags.
CatalogueLayout Standard(std::string table, Field4InfoList fields, Tag4InfoList tags, const std::string& id) {
  fields.push_back({id, 'B', 8, 0, kAttributeAutoIncrement});
  fields.push_back({"TS", '7', 8, 0, kAttributeAutoTimestamp});
  tags.push_back({"ID_TAG", id, "", 20, 0});
  tags.push_back({"ID_ND_TAG", id, kLive, 20, 0});
  return {std::move(table), std::move(fields), std::move(tags)};
}

// A temporary table: no id field, no "TS", no id tags.
CatalogueLayout Temporary(std::string table, Field4InfoList fields, Tag4InfoList tags) {
  return {std::move(table), std::move(fields), std::move(tags)};
}

// A table of parent-child links: parent id, asset id, sort order; its tags
// named per family.
CatalogueLayout Membership(const char* table, const char* parent, const char* parentTag, const char* pairTag,
                           const char* deletedPairTag) {
  const std::string pair = std::string("STRZERO(") + parent + ", 10) + STRZERO(ASSET_ID, 10)";
  return Standard(table, {{parent, 'B', 8, 0, 0}, {"ASSET_ID", 'B', 8, 0, 0}, {"SORT_ORDER", 'I', 4, 0, 0}},
                  {{parentTag, parent, kLive, 0, 0},
                   {"ASS_ID_TAG", "ASSET_ID", kLive, 0, 0},
                   {pairTag, pair, kLive, 0, 0},
                   {deletedPairTag, pair, "DELETED()", 0, 0}},
                  "ID");
}

// The field-set detail tables: one column per stored field (three for a
// rational), named "COL" and the field id in five digits, then "ASSET_ID"
// (not numbered by the engine) and "TS"; the id tags are not unique.
enum ColumnKind { kMemo, kBinaryMemo, kInteger, kDateTime, kLookup, kRational, kString, kNoColumn };

struct FieldRange {
  int first, last;
  ColumnKind kind;
  int width;  // of a string column
  bool indexed;
};

struct DetailTable {
  const char* table;
  std::vector<FieldRange> ranges;
};

const std::vector<DetailTable>& DetailTables() {
  static const std::vector<DetailTable> tables = {
      {"AssetExif", {
          {41, 43, kMemo, 0, false},
          {44, 44, kMemo, 0, false},
          {45, 46, kMemo, 0, false},
          {47, 47, kLookup, 0, false},
          {48, 49, kRational, 0, false},
          {50, 50, kLookup, 0, false},
          {51, 51, kMemo, 0, false},
          {52, 53, kMemo, 0, false},
          {54, 54, kLookup, 0, false},
          {55, 55, kMemo, 0, false},
          {56, 56, kMemo, 0, false},
          {57, 57, kMemo, 0, false},
          {58, 58, kMemo, 0, false},
          {59, 59, kLookup, 0, false},
          {403, 403, kBinaryMemo, 0, false},
          {404, 405, kMemo, 0, false},
          {409, 409, kMemo, 0, false},
      }},
      {"ExifImage", {
          {60, 60, kMemo, 0, false},
          {61, 62, kMemo, 0, false},
          {63, 63, kMemo, 0, false},
          {64, 65, kRational, 0, false},
          {66, 66, kLookup, 0, false},
          {67, 67, kMemo, 0, false},
          {68, 68, kInteger, 0, false},
          {69, 69, kMemo, 0, false},
          {70, 70, kDateTime, 0, true},
          {71, 71, kDateTime, 0, true},
          {72, 72, kString, 10, false},
          {73, 79, kRational, 0, false},
          {80, 82, kLookup, 0, false},
          {83, 83, kRational, 0, false},
          {84, 87, kMemo, 0, false},
          {88, 88, kLookup, 0, false},
          {89, 90, kInteger, 0, false},
          {91, 91, kMemo, 0, false},
          {92, 92, kInteger, 0, false},
          {93, 93, kRational, 0, false},
          {94, 94, kMemo, 0, false},
          {95, 96, kRational, 0, false},
          {97, 97, kLookup, 0, false},
          {98, 98, kMemo, 0, false},
          {99, 99, kRational, 0, false},
          {100, 100, kLookup, 0, false},
          {101, 101, kLookup, 0, false},
          {102, 103, kMemo, 0, false},
          {104, 106, kLookup, 0, false},
          {107, 107, kRational, 0, false},
          {108, 108, kInteger, 0, false},
          {109, 113, kLookup, 0, false},
          {114, 114, kMemo, 0, false},
          {115, 115, kLookup, 0, false},
          {116, 116, kMemo, 0, false},
          {390, 395, kMemo, 0, false},
          {396, 396, kLookup, 0, false},
          {397, 401, kMemo, 0, false},
      }},
      {"ExifGPS", {
          {117, 117, kMemo, 0, false},
          {118, 118, kLookup, 0, false},
          {119, 119, kMemo, 0, false},
          {120, 120, kLookup, 0, false},
          {121, 121, kMemo, 0, false},
          {122, 122, kLookup, 0, false},
          {123, 123, kRational, 0, false},
          {124, 125, kMemo, 0, false},
          {126, 127, kLookup, 0, false},
          {128, 128, kRational, 0, false},
          {129, 129, kLookup, 0, false},
          {130, 130, kRational, 0, false},
          {131, 131, kLookup, 0, false},
          {132, 132, kRational, 0, false},
          {133, 133, kLookup, 0, false},
          {134, 134, kRational, 0, false},
          {135, 135, kMemo, 0, false},
          {136, 136, kLookup, 0, false},
          {137, 137, kMemo, 0, false},
          {138, 138, kLookup, 0, false},
          {139, 139, kMemo, 0, false},
          {140, 140, kLookup, 0, false},
          {141, 141, kRational, 0, false},
          {142, 142, kLookup, 0, false},
          {143, 143, kRational, 0, false},
          {144, 147, kMemo, 0, false},
          {402, 402, kRational, 0, false},
      }},
      {"AssetMedia", {
          {148, 148, kLookup, 0, false},
          {149, 158, kMemo, 0, false},
          {159, 160, kInteger, 0, false},
          {161, 161, kMemo, 0, false},
          {162, 171, kInteger, 0, false},
      }},
      {"AssetIPTC", {
          {341, 341, kMemo, 0, false},
          {342, 342, kString, 64, false},
          {343, 344, kLookup, 0, false},
          {345, 345, kNoColumn, 0, false},
          {346, 346, kString, 32, false},
          {347, 347, kNoColumn, 0, false},
          {348, 348, kDateTime, 0, false},
          {349, 349, kMemo, 0, false},
          {350, 350, kDateTime, 0, false},
          {351, 351, kString, 32, false},
          {352, 352, kLookup, 0, false},
          {353, 353, kNoColumn, 0, false},
          {354, 354, kNoColumn, 0, false},
          {355, 357, kMemo, 0, false},
          {358, 358, kString, 4, false},
          {359, 359, kMemo, 0, false},
          {360, 360, kMemo, 0, false},
          {361, 361, kMemo, 0, false},
          {362, 364, kMemo, 0, false},
          {365, 365, kMemo, 0, false},
          {366, 366, kNoColumn, 0, false},
          {374, 374, kMemo, 0, false},
          {375, 375, kNoColumn, 0, false},
          {376, 376, kNoColumn, 0, false},
          {377, 377, kMemo, 0, false},
          {378, 385, kMemo, 0, false},
      }},
  };
  return tables;
}

CatalogueLayout Detail(const DetailTable& detail) {
  Field4InfoList fields;
  Tag4InfoList tags;
  for (const FieldRange& range : detail.ranges) {
    for (int id = range.first; id <= range.last; ++id) {
      char column[16];
      std::snprintf(column, sizeof column, "COL%05d", id);
      switch (range.kind) {
        case kMemo: fields.push_back({column, 'M', 4, 0, 0}); break;
        case kBinaryMemo: fields.push_back({column, 'X', 0, 0, 0}); break;
        case kInteger: fields.push_back({column, 'I', 10, 0, 0}); break;
        case kDateTime: fields.push_back({column, '7', 8, 0, 0}); break;
        case kLookup: fields.push_back({column, 'B', 8, 0, 0}); break;
        case kString: fields.push_back({column, 'C', range.width, 0, 0}); break;
        case kRational:
          fields.push_back({column, 'B', 8, 6, 0});
          fields.push_back({std::string(column) + "-N", 'I', 4, 0, 0});
          fields.push_back({std::string(column) + "-D", 'I', 4, 0, 0});
          break;
        case kNoColumn: continue;
      }
      if (range.indexed) tags.push_back({column, column, "", 0, 0});
    }
  }
  fields.push_back({"ASSET_ID", 'B', 8, 0, 0});
  fields.push_back({"TS", '7', 8, 0, kAttributeAutoTimestamp});
  tags.push_back({"ID_TAG", "ASSET_ID", "", 0, 0});
  tags.push_back({"ID_ND_TAG", "ASSET_ID", kLive, 0, 0});
  return {detail.table, std::move(fields), std::move(tags)};
}

CatalogueLayout Asset() {
  Field4InfoList fields = {
      {"NAME", 'C', 781, 0, 0},       {"FOLDER_ID", 'B', 8, 0, 0},   {"FILE_TP_ID", 'B', 8, 0, 0},
      {"SIZE", 'B', 8, 0, 0},         {"WIDTH", 'I', 4, 0, 0},       {"HEIGHT", 'I', 4, 0, 0},
      {"BPP", 'I', 4, 0, 0},          {"IMAGE_TYPE", 'B', 8, 0, 0},  {"NUM_PAGES", 'I', 4, 0, 0},
      {"ISREADONLY", 'I', 4, 0, 0},   {"ISHIDDEN", 'I', 4, 0, 0},    {"HASASAUDIO", 'I', 4, 0, 0},
      {"HASEMCPROF", 'I', 4, 0, 0},   {"HASEXIFSCN", 'I', 4, 0, 0},  {"SORT_ORDER", 'I', 4, 0, 0},
      {"CAPTION", 'M', 4, 0, 0},      {"RATING", 'I', 4, 0, 0},      {"NOTES", 'M', 4, 0, 0},
      {"AUTHOR", 'M', 4, 0, 0},       {"FTMODIFIED", '7', 8, 0, 0},  {"FTCREATED", '7', 8, 0, 0},
      {"FTACCESSED", '7', 8, 0, 0},   {"ZVKDATE", '7', 8, 0, 0},     {"EXIFDATE", '7', 8, 0, 0},
      {"LMTSCNCMPL", '7', 8, 0, 0},   {"RECCREDATE", '7', 8, 0, 0},  {"CRC", 'I', 4, 0, 0},
      {"ATTRS", 'I', 4, 0, 0},        {"RPP", 'M', 4, 0, 0},         {"RAWDATE", '7', 8, 0, 0},
      {"RPPUSED", 'I', 4, 0, 0},      {"ISTHMBROT", 'I', 4, 0, 0},   {"TAGGED", 'I', 4, 0, 0},
      {"RSVDBOOL1", 'I', 4, 0, 0},    {"RSVDBOOL2", 'I', 4, 0, 0},   {"RSVDBOOL3", 'I', 4, 0, 0},
      {"RSVDMEMO1", 'M', 4, 0, 0},    {"RSVDINT1", 'I', 4, 0, 0},    {"RSVDINT2", 'I', 4, 0, 0},
      {"RSVDINT3", 'I', 4, 0, 0},     {"ZVKDBUPOFF", 'I', 4, 0, 0},  {"HASZVKDBSC", 'I', 4, 0, 0},
      {"IMGEDITED", 'I', 4, 0, 0},    {"DEVELOPED", 'I', 4, 0, 0},   {"ZVKONLINE", 'I', 4, 0, 0},
      {"ZVKDBLMT", '7', 8, 0, 0},     {"MDDIRTY", 'B', 8, 0, 0},     {"LABEL", 'M', 4, 0, 0},
      {"GEOLUNDONE", 'I', 4, 0, 0},   {"SNAPSHOTS", 'M', 4, 0, 0},   {"ISORPHAN", 'I', 4, 0, 0},
  };
  Tag4InfoList tags = {{"NAME_TAG", "LEFT(UPPER(NAME), 240)", "", 0, 0},
                       {"F_ID_TAG", "FOLDER_ID", "", 0, 0},
                       {"FTYPID_TAG", "FILE_TP_ID", "", 0, 0},
                       {"IMAGE_TYPE", "IMAGE_TYPE", "", 0, 0},
                       {"SORT_ORDER", "SORT_ORDER", "", 0, 0},
                       {"RATING", "RATING", "", 0, 0}};
  for (const char* column : {"FTMODIFIED", "FTCREATED", "FTACCESSED", "ZVKDATE", "EXIFDATE", "RECCREDATE"}) {
    tags.push_back({column, column, "", 0, 0});
  }
  tags.push_back({"TAGGEDTAG", "TAGGED", "TAGGED>0 .AND. .NOT. DELETED()", 0, 0});
  tags.push_back({"DBUPOFFTAG", "ZVKDBUPOFF", kLive, 0, 0});
  tags.push_back({"HASDBSCTAG", "HASZVKDBSC", kLive, 0, 0});
  tags.push_back({"ONLINE_TAG", "ZVKONLINE", "ZVKONLINE = 0", 0, 0});
  return Standard("Asset", std::move(fields), std::move(tags), "ASSET_ID");
}

}  // namespace

std::vector<CatalogueLayout> CatalogueLayouts() {
  std::vector<CatalogueLayout> layouts = {
      Standard("Thumb1",
               {{"ASSET_ID", 'B', 8, 0, 0}, {"THUMBNAIL", 'X', 0, 0, 0}, {"CRC", 'I', 10, 0, 0},
                {"SIZE", 'I', 10, 0, 0}, {"WIDTH", 'I', 10, 0, 0}, {"HEIGHT", 'I', 10, 0, 0},
                {"QUALITY", 'I', 10, 0, 0}, {"CLR_TRFM", 'I', 10, 0, 0}, {"IS_EMBED", 'I', 4, 0, 0}},
               {{"ASS_ID_TAG", "ASSET_ID", "", 0, 0}, {"AID_ND_TAG", "ASSET_ID", kLive, 0, 0}}, "THUMB_ID"),
      Standard("FieldSetField",
               {{"COL_NAME", 'C', 10, 0, 0}, {"DISP_NAME", 'C', 100, 0, 0}, {"DATA_TYPE", 'I', 10, 0, 0},
                {"LUL_ID", 'B', 8, 0, 0}, {"REL_ID", 'B', 8, 0, 0}, {"FS_TABL_ID", 'B', 8, 0, 0},
                {"CLIENT_ID", 'I', 10, 0, 0}, {"SIZE", 'I', 10, 0, 0}, {"DECIMALS", 'I', 10, 0, 0},
                {"ATTRS", 'I', 10, 0, 0}, {"IS_INDEXED", 'I', 4, 0, 0}, {"IS_FULLTXT", 'I', 4, 0, 0}},
               {{"D_NAME_TAG", "DISP_NAME", kLive, 20, 0},
                {"LL_ID_TAG", "LUL_ID", "", 0, 0},
                {"REL_ID_TAG", "REL_ID", "", 0, 0},
                {"FSC_ID_TAG", "CLIENT_ID", kLive, 0, 0}},
               "FLD_SET_ID"),
      Asset(),
      Standard("LookupValueItem",
               {{"FLD_SET_ID", 'B', 8, 0, 0}, {"ASSET_ID", 'B', 8, 0, 0}, {"LLITEM_ID", 'B', 8, 0, 0},
                {"FSF_LLI_CB", 'C', 38, 0, 0}},
               {{"FSF_ID_TAG", "FLD_SET_ID", "", 0, 0},
                {"ASS_ID_TAG", "ASSET_ID", "", 0, 0},
                {"LLI_ID_TAG", "LLITEM_ID", "", 0, 0},
                {"AFSFID_TAG", "STRZERO(ASSET_ID, 10) + STRZERO(FLD_SET_ID, 10)", kLive, 0, 0},
                {"AID_ND_TAG", "ASSET_ID", kLive, 0, 0},
                {"LLIT_ND_TG", "LLITEM_ID", kLive, 0, 0},
                {"FSF_LLI_TG", "FSF_LLI_CB", "", 0, 0}},
               "LV_ITEM_ID"),
      Membership("JoinCategoryAsset", "CAT_ID", "CAT_ID_TAG", "CAJ_TAG", "CAJDELTAG"),
      Membership("CollectionAsset", "COL_ID", "CL_ID_TAG", "CL_TAG", "CL_DEL_TAG"),
      Membership("JoinKeywordAsset", "KW_ID", "KEY_ID_TAG", "KAJ_TAG", "KAJDELTAG"),
      Standard("JoinSyncDeviceAsset",
               {{"SYNCDEV_ID", 'B', 8, 0, 0}, {"ASSET_ID", 'B', 8, 0, 0}, {"FOLDER_ID", 'B', 8, 0, 0},
                {"IS_DELETED", 'I', 4, 0, 0}, {"DEVFILEPTH", 'M', 0, 0, 0}, {"DEVFILEDTE", '7', 8, 0, 0}},
               {{"SYD_ID_TAG", "SYNCDEV_ID", "", 0, 0},
                {"ASS_ID_TAG", "ASSET_ID", "", 0, 0},
                {"SAJ_TAG", "STRZERO(SYNCDEV_ID,17)+STRZERO(ASSET_ID,17)", kLive, 0, 0}},
               "ID"),
      Standard("Folder",
               {{"NAME", 'C', 780, 0, 0}, {"FOLD_RT_ID", 'B', 8, 0, 0}, {"PRNT_ID", 'B', 8, 0, 0},
                {"FOLDR_TYPE", 'I', 10, 0, 0}, {"IS_EXCLUDE", 'I', 4, 0, 0}, {"LASTSCANDT", '7', 8, 0, 0},
                {"LAST_PLUS", '7', 8, 0, 0}, {"ATTRS", 'I', 10, 0, 0}, {"SORT", 'I', 10, 0, 0},
                {"ISSORTREV", 'I', 4, 0, 0}, {"GROUPSET", 'I', 10, 0, 0}, {"ISGROUPREV", 'I', 4, 0, 0},
                {"GROUPRES", 'I', 10, 0, 0}},
               {{"NAME_TAG", "LEFT(UPPER(NAME), 240)", kLive, 0, 0},
                {"FR_IT_TAG", "FOLD_RT_ID", "", 0, 0},
                {"PRID_TAG", "PRNT_ID", kLive, 0, 0},
                {"FR_PR_TAG", "STRZERO(FOLD_RT_ID, 10) + STRZERO(PRNT_ID, 10)", kLive, 0, 0}},
               "FOLDER_ID"),
      Standard("FolderRoot",
               {{"DISC_ID", 'C', 255, 0, 0}, {"ROOT_TYPE", 'C', 255, 0, 0}, {"SYS_PATH", 'C', 1040, 0, 0},
                {"DB_RT_PATH", 'C', 600, 0, 0}, {"VOL_NAME", 'C', 64, 0, 0}, {"FS_TYPE", 'C', 32, 0, 0}},
               {}, "FOLD_RT_ID"),
      Standard("CollectionRoot", {{"NAME", 'C', 255, 0, 0}}, {}, "CLR_ROOTID"),
      Standard("Collection",
               {{"NAME", 'C', 255, 0, 0}, {"CLR_ROOTID", 'B', 8, 0, 0}, {"PRNT_ID", 'B', 8, 0, 0},
                {"ATTRIBS", 'I', 10, 0, 0}, {"IS_EXCLUDE", 'I', 4, 0, 0}, {"ICON_ID", 'I', 10, 0, 0}},
               {{"COL_ID_TAG", "CLR_ROOTID", "", 0, 0},
                {"PRID_TAG", "PRNT_ID", kLive, 0, 0},
                {"COL_PR_TAG", "STRZERO(CLR_ROOTID, 10) + STRZERO(PRNT_ID, 10)", kLive, 0, 0}},
               "COL_ID"),
      Standard("CollectionQuery",
               {{"COL_ID", 'B', 8, 0, 0}, {"CQY_OP", 'I', 4, 0, 0}, {"CQY_FIELD", 'C', 255, 0, 0},
                {"CQY_VALUE", 'C', 255, 0, 0}, {"CQY_TS1", '7', 8, 0, 0}, {"CQY_TS2", '7', 8, 0, 0}},
               {{"CL_ID_TAG", "COL_ID", kLive, 0, 0}}, "ID"),
      Standard("FileType", {{"NAME", 'C', 40, 0, 0}, {"EXT_LIST", 'C', 200, 0, 0}}, {}, "FILE_TP_ID"),
      Standard("AssetType", {{"NAME", 'C', 20, 0, 0}, {"DESCR", 'C', 80, 0, 0}}, {{"NAME_TAG", "NAME", "", 0, 0}},
               "ASST_TP_ID"),
      Standard("JoinAssetTypeFileType", {{"FILE_TP_ID", 'B', 8, 0, 0}, {"ASST_TP_ID", 'B', 8, 0, 0}},
               {{"ATYPID_TAG", "ASST_TP_ID", "", 0, 0}, {"FTYPID_TAG", "FILE_TP_ID", "", 0, 0}}, "ID"),
      Temporary("TempIds", {{"TEMPID", 'B', 8, 0, 0}}, {{"TEMPID_TAG", "TEMPID", "", 0, 0}}),
      Standard("LookupList",
               {{"NAME", 'C', 255, 0, 0}, {"KEY_NAME", 'C', 255, 0, 0}, {"VALUE_NAME", 'C', 255, 0, 0},
                {"IS_KEY_HD", 'I', 4, 0, 0}, {"IS_KEY_AT", 'I', 4, 0, 0}},
               {}, "LUL_ID"),
      Standard("LookupListItem", {{"LUL_ID", 'B', 8, 0, 0}, {"KEY", 'C', 255, 0, 0}, {"VALUE", 'C', 255, 0, 0}},
               {{"LL_ID_TAG", "LUL_ID", "", 0, 0}}, "LLITEM_ID"),
      Standard("CategoryRoot", {{"NAME", 'C', 255, 0, 0}, {"ICON_ID", 'I', 10, 0, 0}}, {}, "CAT_ROOTID"),
      Standard("Category",
               {{"NAME", 'C', 255, 0, 0}, {"CAT_ROOTID", 'B', 8, 0, 0}, {"PRNT_ID", 'B', 8, 0, 0},
                {"ATTRIBS", 'I', 10, 0, 0}, {"IS_EXCLUDE", 'I', 4, 0, 0}},
               {{"CR_ID_TAG", "CAT_ROOTID", "", 0, 0},
                {"PRID_TAG", "PRNT_ID", kLive, 0, 0},
                {"CR_PR_TAG", "STRZERO(CAT_ROOTID, 10) + STRZERO(PRNT_ID, 10)", kLive, 0, 0}},
               "CAT_ID"),
      Standard("FTSWordTable", {{"FTSWORD", 'C', 40, 0, 0}}, {{"FTSWORDTAG", "LEFT(FTSWORD, 40)", kLive, 0, 0}},
               "FTSWORD_ID"),
      Standard("JoinAssetFTSWordTable",
               {{"FTSWORD_ID", 'B', 8, 0, 0}, {"ASSET_ID", 'B', 8, 0, 0}, {"FLD_SET_ID", 'B', 8, 0, 0}},
               {{"FTS_ID_TAG", "FTSWORD_ID", kLive, 0, 0},
                {"ASS_ID_TAG", "ASSET_ID", kLive, 0, 0},
                {"JASWFSFTAG", "STRZERO(ASSET_ID,17)+STRZERO(FTSWORD_ID,17)+STRZERO(FLD_SET_ID,17)", kLive, 0, 0}},
               "JAFTS_ID"),
      Standard("BackupUnit",
               {{"BKR_ID", 'B', 8, 0, 0}, {"BKU_LOC", 'M', 4, 0, 0}, {"BKU_DATE", '7', 8, 0, 0},
                {"BKU_TYPE", 'I', 4, 0, 0}, {"BKU_LBL", 'M', 4, 0, 0}, {"BKU_SRL", 'I', 4, 0, 0},
                {"BKU_SPAN", 'B', 8, 0, 0}},
               {{"ROOT_TAG", "BKR_ID", kLive, 0, 0}, {"DATE_TAG", "BKU_DATE", kLive, 0, 0}}, "BKU_ID"),
      Standard("JoinBackupAsset", {{"BKU_ID", 'B', 8, 0, 0}, {"ASSET_ID", 'B', 8, 0, 0}, {"BKJ_LOC", 'M', 4, 0, 0}},
               {{"BK_ID_TAG", "BKU_ID", kLive, 0, 0}, {"ASS_ID_TAG", "ASSET_ID", kLive, 0, 0}}, "ID"),
      Temporary("BackupAsset",
                {{"ASSET_ID", 'B', 8, 0, 0}, {"TARGET_LOC", 'C', 1040, 0, 0}, {"SOURCE_LOC", 'C', 1040, 0, 0},
                 {"FOLDER_ID", 'B', 8, 0, 0}, {"FOLD_RT_ID", 'B', 8, 0, 0}, {"NWASSET_ID", 'B', 8, 0, 0}},
                {{"ASS_ID_TAG", "ASSET_ID", "", 0, 0}}),
      Temporary("LookupPairs", {{"FLD_SET_ID", 'B', 8, 0, 0}, {"LLITEM_ID", 'B', 8, 0, 0}},
                {{"FSF_ID_TAG", "FLD_SET_ID", "", 0, 0},
                 {"LLI_ID_TAG", "LLITEM_ID", "", 0, 0},
                 {"FSFLLVITAG", "STRZERO(FLD_SET_ID,17)+STRZERO(LLITEM_ID,17)", "", 0, 0}}),
      Standard("ThumbDefn",
               {{"WIDTH", 'I', 10, 0, 0}, {"HEIGHT", 'I', 10, 0, 0}, {"QUALITY", 'I', 10, 0, 0},
                {"DIB_TYPE", 'I', 10, 0, 0}},
               {}, "THM_DEF_ID"),
      Standard("DateInfo", {{"DATEINFDTE", 'D', 8, 0, 0}, {"DESC", 'C', 255, 0, 0}, {"ASSET_ID", 'B', 8, 0, 0}},
               {{"DATE_TAG", "DATEINFDTE", kLive, 20, 0}, {"ASS_ID_TAG", "ASSET_ID", "", 0, 0}}, "DATEINFOID"),
      Standard("Keyword",
               {{"NAME", 'C', 255, 0, 0}, {"PRNT_ID", 'B', 8, 0, 0}, {"ATTRIBS", 'I', 10, 0, 0},
                {"IS_EXCLUDE", 'I', 4, 0, 0}},
               {{"PRID_TAG", "PRNT_ID", kLive, 0, 0}}, "KW_ID"),
      Standard("SyncDevice",
               {{"NAME", 'C', 80, 0, 0}, {"DEV_IDENT", 'C', 40, 0, 0}, {"IS_PUSH", 'I', 4, 0, 0},
                {"IS_PULL", 'I', 4, 0, 0}, {"LSYNC_INFO", 'C', 40, 0, 0}, {"SYNC_RULES", 'X', 0, 0, 0},
                {"SYNC_RSIZE", 'I', 10, 0, 0}},
               {{"SYD_IF_TAG", "DEV_IDENT", "", 0, 0}}, "SYNCDEV_ID"),
      Standard("Activity",
               {{"ACT_TYPE", 'I', 10, 0, 0}, {"DESCR", 'C', 40, 0, 0}, {"ACT_PLUGIN", 'C', 255, 0, 0},
                {"ACT_INFO", 'M', 0, 0, 0}},
               {}, "ACT_ID"),
      Standard("JoinActivityAsset",
               {{"ACT_ID", 'B', 8, 0, 0}, {"ASSET_ID", 'B', 8, 0, 0}, {"ACT_DATE", '7', 8, 0, 0},
                {"ACT_INFO", 'M', 0, 0, 0}},
               {{"ACT_ID_TAG", "ACT_ID", "", 0, 0},
                {"ASS_ID_TAG", "ASSET_ID", "", 0, 0},
                {"ACT_DT_TAG", "ACT_DATE", kLive, 0, 0},
                {"AAJ_TAG", "STRZERO(ACT_ID,17)+STRZERO(ASSET_ID,17)", kLive, 0, 0}},
               "ID"),
      Standard("FieldSetTable", {{"NAME", 'C', 240, 0, 0}}, {{"NAME_TAG", "NAME", kLive, 20, 0}}, "FS_TABL_ID"),
      Standard("Config",
               {{"MAJOR_VER", 'I', 10, 0, 0}, {"MINOR_VER", 'I', 10, 0, 0}, {"PATCH_VER", 'I', 10, 0, 0},
                {"ATTRS", 'I', 10, 0, 0}, {"BKUP_N_DT", '7', 8, 0, 0}, {"BKUP_N_DYS", 'I', 10, 0, 0},
                {"BKUP_I_CNT", 'I', 10, 0, 0}},
               {}, "CONF_ID"),
      Standard("BackupRoot",
               {{"BKR_NAME", 'M', 0, 0, 0}, {"BKR_LOC", 'M', 0, 0, 0}, {"BKR_TYPE", 'I', 4, 0, 0},
                {"BKR_FLDR", 'M', 0, 0, 0}},
               {}, "BKR_ID"),
  };
  for (const DetailTable& detail : DetailTables()) layouts.push_back(Detail(detail));
  return layouts;
}

}  // namespace tableengine::testing
