// The scan for function names in a text: every place where a name of the
// function table stands, in the order of the text. The rewriting evaluator
// and the preparation of the fast path both find names through it.
#pragma once

#include <bit>

#include "expr/vocabulary.h"

// For every character, the functions whose names begin with it, and those
// whose names may have it second (a one-letter name has any second
// character): bit i for FunctionTable[i].
struct NameStarts {
  unsigned First[256] = {};
  unsigned Second[256] = {};
};
inline constexpr NameStarts Starts = [] {
  NameStarts t;
  for (int i = 1; i <= FunctionNameCount; ++i) {
    const FunctionEntry& f = FunctionTable[i];
    t.First[static_cast<unsigned char>(f.Name[0])] |= 1u << i;
    if (f.Len == 1) {
      for (unsigned& second : t.Second) second |= 1u << i;
    } else {
      t.Second[static_cast<unsigned char>(f.Name[1])] |= 1u << i;
    }
  }
  return t;
}();
static_assert(FunctionNameCount < 32, "one bit per function");

// Every function of the table.
inline constexpr unsigned AllNames = ((1u << (FunctionNameCount + 1)) - 1) & ~1u;

// True when the name of f stands at position k of the len characters
// ch[1..len], whose first two characters are known to match.
inline bool NameAt(const char* ch, int len, int k, const FunctionEntry& f) {
  if (k + f.Len - 1 > len) return false;
  for (int j = 2; j < f.Len; ++j)
    if (ch[k + j] != f.Name[j]) return false;
  return true;
}

// Calls found(k, i) for every position k of ch[1..len] (in increasing
// order) where the name of FunctionTable[i] stands, i among the bits of
// names; at one position the names come in table order. found returns
// false to stop the scan.
template <class Found>
inline void ScanNames(const char* ch, int len, unsigned names, Found&& found) {
  for (int k = 1; k <= len; ++k) {
    unsigned here = Starts.First[static_cast<unsigned char>(ch[k])] & names;
    if (here == 0) continue;
    here &= Starts.Second[k < len ? static_cast<unsigned char>(ch[k + 1]) : 0];
    while (here != 0) {
      const int i = std::countr_zero(here);
      here &= here - 1;
      if (NameAt(ch, len, k, FunctionTable[i]) && !found(k, i)) return;
    }
  }
}
