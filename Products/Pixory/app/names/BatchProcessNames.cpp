#include "app/names/BatchProcessNames.h"

namespace {

constexpr const wchar_t* kOperationNames[kBatchOperationCount] = {
    L"BatchProcess.Crop",         L"BatchProcess.Sharpness",   L"BatchProcess.Color",
    L"BatchProcess.ChannelMixer", L"BatchProcess.Sepia",       L"BatchProcess.NoiseRemoval",
    L"BatchProcess.Exposure",     L"BatchProcess.LCE",         L"BatchProcess.Resize",
    L"BatchProcess.Vignette",     L"BatchProcess.Rotate",      L"BatchProcess.TextOverlay",
    L"BatchProcess.ImageOverlay", L"BatchProcess.OutputOption",
};

constexpr const wchar_t* kNoiseMethods[kNoiseRemovalMethodCount] = {L"X", L"Plus", L"Hybrid",
                                                                     L"Square", L"Despeckle"};

wchar_t FoldAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? c - L'A' + L'a' : c; }

// The names are ASCII words; any other character compares as it is.
bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

const wchar_t* GetBatchOperationName(BatchOperation operation) {
  const int index = static_cast<int>(operation);
  if (index < 0 || index >= kBatchOperationCount) return L"";
  return kOperationNames[index];
}

std::wstring GetBatchOperationElementName(BatchOperation operation) {
  return std::wstring(kBatchProfilePrefix) + L"." + GetBatchOperationName(operation);
}

std::optional<BatchOperation> FindBatchOperationForElement(std::wstring_view elementName) {
  for (int i = 0; i < kBatchOperationCount; ++i) {
    const auto operation = static_cast<BatchOperation>(i);
    if (EqualIgnoringCase(elementName, GetBatchOperationElementName(operation))) return operation;
  }
  return std::nullopt;
}

const wchar_t* GetNoiseRemovalMethodName(int method) {
  if (method < 0 || method >= kNoiseRemovalMethodCount) return L"";
  return kNoiseMethods[method];
}

bool ParseNoiseRemovalMethod(std::wstring_view name, int& method, std::wstring* error) {
  for (int i = 0; i < kNoiseRemovalMethodCount; ++i) {
    if (EqualIgnoringCase(name, kNoiseMethods[i])) {
      method = i;
      return true;
    }
  }
  method = 0;
  if (error != nullptr) *error = std::wstring(kUnknownOptionPrefix) + std::wstring(name);
  return false;
}
