#include "common/text/CompareNames.h"

#include "common/text/CaseFold.h"

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Compares the digit runs at a and b by value (any length, no overflow) and
// moves both past their runs.
int CompareDigitRuns(const wchar_t*& a, const wchar_t*& b) {
  while (*a == L'0' && IsDigit(a[1])) ++a;
  while (*b == L'0' && IsDigit(b[1])) ++b;
  const wchar_t* startA = a;
  const wchar_t* startB = b;
  while (IsDigit(*a)) ++a;
  while (IsDigit(*b)) ++b;
  long lengthA = a - startA;
  long lengthB = b - startB;
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  for (long i = 0; i < lengthA; ++i) {
    if (startA[i] != startB[i]) return startA[i] < startB[i] ? -1 : 1;
  }
  return 0;
}

}  // namespace

int CompareNamesLogical(const wchar_t* a, const wchar_t* b) {
  if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
  while (*a != L'\0' && *b != L'\0') {
    if (IsDigit(*a) && IsDigit(*b)) {
      int order = CompareDigitRuns(a, b);
      if (order != 0) return order;
      continue;
    }
    wchar_t fa = FoldCase(*a);
    wchar_t fb = FoldCase(*b);
    if (fa != fb) return fa < fb ? -1 : 1;
    ++a;
    ++b;
  }
  if (*a == *b) return 0;
  return *a == L'\0' ? -1 : 1;
}
