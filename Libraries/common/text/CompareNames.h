#pragma once
// Natural ("logical") order of names: letters compared without regard to
// case, runs of decimal digits compared by their numeric value, so that
// "IMG2" sorts before "IMG10".

// -1, 0 or 1.
int CompareNamesLogical(const wchar_t* a, const wchar_t* b);
