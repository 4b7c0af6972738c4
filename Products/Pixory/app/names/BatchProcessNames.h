#pragma once
// Names shared by the batch engine and the batch wizard: the element names of
// a batch profile's operations, the noise-removal methods, and the finish
// log's column titles. Profile names and method names are matched without
// regard to letter case.
#include <array>
#include <optional>
#include <string>
#include <string_view>

// In the order in which the profile reader tries them.
enum class BatchOperation {
  Crop,
  Sharpness,
  Color,
  ChannelMixer,
  Sepia,
  NoiseRemoval,
  Exposure,
  LCE,
  Resize,
  Vignette,
  Rotate,
  TextOverlay,
  ImageOverlay,
  OutputOption,
};

inline constexpr int kBatchOperationCount = 14;

// "ZvkSystems.Pixory": each operation element is this prefix, a dot and the
// operation's name.
inline constexpr wchar_t kBatchProfilePrefix[] = L"ZvkSystems.Pixory";

// The operation's name, for example "BatchProcess.Crop".
const wchar_t* GetBatchOperationName(BatchOperation operation);
// The whole element name, for example "ZvkSystems.Pixory.BatchProcess.Crop".
std::wstring GetBatchOperationElementName(BatchOperation operation);
// The first operation, in reader order, whose element name matches; none for
// an element that is no operation.
std::optional<BatchOperation> FindBatchOperationForElement(std::wstring_view elementName);

// Noise-removal methods 0 to 4: "X", "Plus", "Hybrid", "Square", "Despeckle".
inline constexpr int kNoiseRemovalMethodCount = 5;
// Empty for any other number.
const wchar_t* GetNoiseRemovalMethodName(int method);
// Sets the method of the name (any letter case) and answers true; for an
// unknown name sets method 0, puts "unknown option: " and the name into error
// (when given) and answers false.
bool ParseNoiseRemovalMethod(std::wstring_view name, int& method, std::wstring* error = nullptr);
inline constexpr wchar_t kUnknownOptionPrefix[] = L"unknown option: ";

// The finish log: default column titles in column order, the string
// resources that replace them when the log opens, and the width of the
// "Details" column.
inline constexpr std::array<const wchar_t*, 5> kBatchLogDefaultTitles = {
    L"  Time", L"Status", L"Filename", L"Operation", L"Details"};
inline constexpr int kBatchLogFirstTitleResource = 21038;  // to 21042
inline constexpr int kBatchLogDetailsColumnWidth = 500;
inline constexpr wchar_t kBatchLogSeparator[] = L",";
