// The working text of the expression engine: a counted string of at most
// 255 characters in a fixed buffer, indexed from 1 like the positions the
// engine's rules speak of. No heap allocation, ever.
#pragma once

#include <cstring>
#include <string>

constexpr int MaxTextLen = 255;

struct WorkText {
  int Len = 0;
  char Ch[MaxTextLen + 2];  // Ch[1..Len]; Ch[0] unused

  // Position k holds Ch[k]; outside 1..Len there is no character.
  char At(int k) const { return (k >= 1 && k <= Len) ? Ch[k] : '\0'; }
};

// Assignment of a longer text keeps its first 255 characters.
inline void AssignText(WorkText& s, const char* t, int n) {
  if (n < 0) n = 0;
  if (n > MaxTextLen) n = MaxTextLen;
  std::memcpy(s.Ch + 1, t, static_cast<size_t>(n));
  s.Len = n;
}

inline void AssignText(WorkText& s, const std::string& t) {
  AssignText(s, t.data(), static_cast<int>(t.size() > MaxTextLen ? MaxTextLen : t.size()));
}

inline std::string TextToString(const WorkText& s) { return std::string(s.Ch + 1, static_cast<size_t>(s.Len)); }

// Deletes count characters from position at; positions past the end are
// ignored.
inline void DeleteChars(WorkText& s, int at, int count) {
  if (at < 1 || at > s.Len || count <= 0) return;
  if (count > s.Len - at + 1) count = s.Len - at + 1;
  std::memmove(s.Ch + at, s.Ch + at + count, static_cast<size_t>(s.Len - at - count + 1));
  s.Len -= count;
}

// Inserts n characters at position at (1..Len+1; beyond the end appends).
// Characters pushed past the 255th are lost.
inline void InsertChars(WorkText& s, const char* t, int n, int at) {
  if (n <= 0) return;
  if (at < 1) at = 1;
  if (at > s.Len + 1) at = s.Len + 1;
  if (at > MaxTextLen) return;
  int room = MaxTextLen - (at - 1);  // characters that may stand from at on
  if (n > room) n = room;
  int tail = s.Len - at + 1;  // characters from at to the end
  if (tail > room - n) tail = room - n;
  std::memmove(s.Ch + at + n, s.Ch + at, static_cast<size_t>(tail));
  std::memcpy(s.Ch + at, t, static_cast<size_t>(n));
  s.Len = at - 1 + n + tail;
}

// Leftmost position at or after from where the n characters of name stand,
// or 0 when they do not occur.
inline int FindText(const WorkText& s, const char* name, int n, int from) {
  if (from < 1) from = 1;
  const char first = name[0];
  for (int p = from; p + n - 1 <= s.Len; ++p) {
    if (s.Ch[p] != first) continue;
    if (n == 1 || std::memcmp(s.Ch + p + 1, name + 1, static_cast<size_t>(n - 1)) == 0) return p;
  }
  return 0;
}

inline int FindChar(const WorkText& s, char c, int from) {
  if (from < 1) from = 1;
  for (int p = from; p <= s.Len; ++p)
    if (s.Ch[p] == c) return p;
  return 0;
}
