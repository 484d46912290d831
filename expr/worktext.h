// The working text of the expression engine: a counted string of at most
// 255 characters in a fixed buffer, indexed from 1 like the positions the
// engine's rules speak of. No heap allocation, ever.
#pragma once

#include <bit>
#include <cstdint>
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
// or 0 when they do not occur. The first character is looked for with
// memchr, which scans many characters at a time.
inline int FindText(const WorkText& s, const char* name, int n, int from) {
  if (from < 1) from = 1;
  const char first = name[0];
  const int last = s.Len - n + 1;  // the last position where name fits
  int p = from;
  while (p <= last) {
    const void* hit = std::memchr(s.Ch + p, first, static_cast<size_t>(last - p + 1));
    if (hit == nullptr) return 0;
    p = static_cast<int>(static_cast<const char*>(hit) - s.Ch);
    if (n == 1 || std::memcmp(s.Ch + p + 1, name + 1, static_cast<size_t>(n - 1)) == 0) return p;
    ++p;
  }
  return 0;
}

inline int FindChar(const WorkText& s, char c, int from) {
  if (from < 1) from = 1;
  if (from > s.Len) return 0;
  const void* hit = std::memchr(s.Ch + from, c, static_cast<size_t>(s.Len - from + 1));
  return hit == nullptr ? 0 : static_cast<int>(static_cast<const char*>(hit) - s.Ch);
}

// Searches that test eight characters at a time. A matcher maps eight
// characters (the first in the lowest byte) to a word with 0x80 in the byte
// of every character it looks for and 0 elsewhere.
static_assert(std::endian::native == std::endian::little, "characters are read eight at a time");

constexpr uint64_t EveryByte = 0x0101010101010101ull;
constexpr uint64_t LowBits = 0x7F7F7F7F7F7F7F7Full;

inline uint64_t LoadEight(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// 0x80 in each byte of w that is zero, exactly (no carry crosses a byte).
inline uint64_t ZeroBytes(uint64_t w) { return ~(((w & LowBits) + LowBits) | w | LowBits); }
inline uint64_t BytesEqual(uint64_t w, char c) { return ZeroBytes(w ^ (EveryByte * static_cast<unsigned char>(c))); }

inline uint64_t SignBytes(uint64_t w) { return BytesEqual(w, '+') | BytesEqual(w, '-'); }
inline uint64_t MulDivBytes(uint64_t w) { return BytesEqual(w, '*') | BytesEqual(w, '/'); }
// "(" and ")" differ in their lowest bit only.
inline uint64_t ParenBytes(uint64_t w) { return BytesEqual(w | EveryByte, ')'); }

// The first index in from..to (inclusive) of t whose character the matcher
// looks for, or to + 1.
template <uint64_t (*Match)(uint64_t)>
inline int FindFirstOf(const char* t, int from, int to) {
  int k = from;
  for (; k + 7 <= to; k += 8) {
    const uint64_t m = Match(LoadEight(t + k));
    if (m != 0) return k + std::countr_zero(m) / 8;
  }
  for (; k <= to; ++k)
    if ((Match(static_cast<unsigned char>(t[k])) & 0x80) != 0) return k;
  return to + 1;
}

// The last index in from..to (inclusive) of t whose character the matcher
// looks for, or from - 1.
template <uint64_t (*Match)(uint64_t)>
inline int FindLastOf(const char* t, int from, int to) {
  int k = to;
  for (; k - 7 >= from; k -= 8) {
    const uint64_t m = Match(LoadEight(t + k - 7));
    if (m != 0) return k - 7 + (63 - std::countl_zero(m)) / 8;
  }
  for (; k >= from; --k)
    if ((Match(static_cast<unsigned char>(t[k])) & 0x80) != 0) return k;
  return from - 1;
}
