// A digest of the number text over millions of values and texts, so that
// two builds (the native one and the WebAssembly one, whose C library
// converts instead of the standard library) can be compared: the same
// digest means the same text for every value and the same value for every
// text.
//
//   numtext_digest [--list]      --list prints every text and value instead
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "expr/numtext.h"
#include "expr/realchars.h"

namespace {

bool List = false;

struct Digest {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  uint64_t count = 0;
  void Add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  }
};

void Text(Digest& d, real v) {
  char buf[NumberTextRoom];
  const int n = RealToText(v, buf);
  d.Add(buf, static_cast<size_t>(n));
  d.Add("\n", 1);
  ++d.count;
  if (List) std::printf("%016llx %.*s\n", static_cast<unsigned long long>(RealBits(v)), n, buf);
}

void Value(Digest& d, const std::string& t) {
  const uint64_t bits = RealBits(TextToReal(t.data(), static_cast<int>(t.size())));
  d.Add(&bits, sizeof bits);
  ++d.count;
  if (List) std::printf("%s %016llx\n", t.c_str(), static_cast<unsigned long long>(bits));
}

}  // namespace

int main(int argc, char** argv) {
  List = argc > 1 && std::strcmp(argv[1], "--list") == 0;
  // mt19937_64's sequence is fixed by the standard; only its raw output
  // is used, so every build sees the same values.
  std::mt19937_64 rng(17);
  Digest texts, values;
  for (int i = 0; i < 2000000; ++i) Text(texts, RealFromBits(rng()));  // every magnitude
  for (int i = 0; i < 1000000; ++i) {  // magnitudes the programs meet, near 2^64 too
    const int e = static_cast<int>(rng() % 140) - 70;
    const real m = RealFromBits((rng() >> 12) | 0x3FF0000000000000ull);
    Text(texts, std::ldexp((rng() & 1) ? -m : m, e));
  }
  for (int i = 0; i < 2000000; ++i) {
    std::string t = (rng() & 1) ? "-" : "";
    const int digits = 1 + static_cast<int>(rng() % 40);
    for (int d = 0; d < digits; ++d) t += static_cast<char>('0' + rng() % 10);
    if (rng() % 3 != 0) {
      const size_t point = t.size() - static_cast<size_t>(rng() % static_cast<uint64_t>(digits + 1));
      t = t.substr(0, point) + "." + t.substr(point);
    }
    if (rng() % 2 != 0) {
      t += (rng() & 1) ? "e" : "E";  // one draw after the other: the order is fixed
      t += std::to_string(static_cast<int>(rng() % 700) - 350);
    }
    Value(values, t);
  }
  // The shortest texts that read back (the lesson files' numbers).
  Digest shortest;
  for (int i = 0; i < 300000; ++i) {
    char buf[NumberTextRoom];
    const std::to_chars_result r = ShortestToChars(buf, buf + sizeof buf, RealFromBits(rng()));
    shortest.Add(buf, static_cast<size_t>(r.ptr - buf));
    shortest.Add("\n", 1);
    ++shortest.count;
  }
  if (!List)
    std::printf("texts %llu %016llx\nvalues %llu %016llx\nshortest %llu %016llx\n",
                static_cast<unsigned long long>(texts.count), static_cast<unsigned long long>(texts.hash),
                static_cast<unsigned long long>(values.count), static_cast<unsigned long long>(values.hash),
                static_cast<unsigned long long>(shortest.count), static_cast<unsigned long long>(shortest.hash));
  return 0;
}
