// Build-time generator: turns the 8 x 8 console font (PSF, gzip-compressed)
// and two Hershey stroke fonts (.jhf) into C++ tables, so the programs read
// no font files when they run.
//
// Usage: fontgen <out.cpp> <gothic.jhf> <triplex.jhf> <font.psf.gz>...
// Each code page 866 character takes its glyph from the first console font
// that has one.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp866.h"

namespace {

// Look-alikes for characters that some fonts lack.
uint32_t Alternative(uint32_t cp) {
  switch (cp) {
    case 0x25BA: return 0x25B6;  // pointer right: triangle right
    case 0x25C4: return 0x25C0;  // pointer left: triangle left
    case 0x2219: return 0x00B7;  // bullet operator: middle dot
    default: return cp;
  }
}

bool ReadGzip(const std::string& path, std::vector<unsigned char>& out) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char buf[4096];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  bool ok = n == 0;
  gzclose(f);
  return ok;
}

// Decodes one UTF-8 character at p (PSF2 tables); returns bytes used.
size_t DecodeUtf8(const std::vector<unsigned char>& d, size_t p, uint32_t& cp) {
  unsigned char c = d[p];
  size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
  cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t i = 1; i < len && p + i < d.size(); ++i) cp = (cp << 6) | (d[p + i] & 0x3F);
  return len;
}

struct ConsoleFont {
  std::vector<std::vector<unsigned char>> glyphs;
  std::map<uint32_t, size_t> byUnicode;
};

// Reads the console font into glyph bitmaps and a Unicode -> glyph map.
bool ReadPsf(const std::string& path, ConsoleFont& font) {
  std::vector<unsigned char> d;
  if (!ReadGzip(path, d) || d.size() < 4) return false;
  size_t count, charSize, pos;
  unsigned height;
  bool hasTable;
  bool psf2 = false;
  if (d[0] == 0x36 && d[1] == 0x04) {
    count = (d[2] & 1) ? 512 : 256;
    hasTable = (d[2] & 6) != 0;
    charSize = d[3];
    height = d[3];
    pos = 4;
  } else if (d.size() >= 32 && d[0] == 0x72 && d[1] == 0xb5 && d[2] == 0x4a && d[3] == 0x86) {
    auto u32 = [&](size_t o) { return uint32_t(d[o]) | uint32_t(d[o + 1]) << 8 | uint32_t(d[o + 2]) << 16 | uint32_t(d[o + 3]) << 24; };
    pos = u32(8);
    hasTable = u32(12) & 1;
    count = u32(16);
    charSize = u32(20);
    height = u32(24);
    if (u32(28) != 8) return false;
    psf2 = true;
  } else {
    return false;
  }
  if (height != 8 || charSize != 8 || d.size() < pos + count * charSize) return false;
  for (size_t g = 0; g < count; ++g)
    font.glyphs.emplace_back(d.begin() + pos + g * charSize, d.begin() + pos + (g + 1) * charSize);
  pos += count * charSize;
  if (!hasTable) {
    for (size_t g = 0; g < count; ++g) font.byUnicode.emplace(uint32_t(g), g);
    return true;
  }
  size_t g = 0;
  bool inSequence = false;
  while (g < count && pos < d.size()) {
    uint32_t cp;
    if (psf2) {
      if (d[pos] == 0xFF) { ++g; ++pos; inSequence = false; continue; }
      if (d[pos] == 0xFE) { inSequence = true; ++pos; continue; }
      pos += DecodeUtf8(d, pos, cp);
    } else {
      if (pos + 1 >= d.size()) break;
      cp = d[pos] | d[pos + 1] << 8;
      pos += 2;
      if (cp == 0xFFFF) { ++g; inSequence = false; continue; }
      if (cp == 0xFFFE) { inSequence = true; continue; }
    }
    if (!inSequence) font.byUnicode.emplace(cp, g);
  }
  return true;
}

// A glyph of a Hershey font file as read, before it becomes a table row.
struct JhfGlyph {
  int Left = 0, Right = 0;
  std::vector<int> Coords;  // x, y pairs; -128, -128 lifts the pen
};

bool ReadJhf(const std::string& path, std::vector<JhfGlyph>& glyphs) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 8) continue;
    int vertices = std::atoi(line.substr(5, 3).c_str());
    std::string data = line.substr(8);
    std::string more;
    while (data.size() < size_t(vertices) * 2 && std::getline(in, more)) {
      if (!more.empty() && more.back() == '\r') more.pop_back();
      data += more;
    }
    if (vertices < 1 || data.size() < size_t(vertices) * 2) return false;
    JhfGlyph g;
    g.Left = data[0] - 'R';
    g.Right = data[1] - 'R';
    for (int v = 1; v < vertices; ++v) {
      char a = data[2 * v], b = data[2 * v + 1];
      if (a == ' ' && b == 'R') {
        g.Coords.push_back(-128);
        g.Coords.push_back(-128);
      } else {
        g.Coords.push_back(a - 'R');
        g.Coords.push_back(b - 'R');
      }
    }
    glyphs.push_back(g);
  }
  return glyphs.size() >= 95;
}

// Cap line and base line of a stroke font, from its capital H.
void CapLines(const std::vector<JhfGlyph>& glyphs, int& top, int& base) {
  const JhfGlyph& h = glyphs['H' - 32];
  top = 127;
  base = -127;
  for (size_t i = 0; i + 1 < h.Coords.size(); i += 2) {
    if (h.Coords[i] == -128) continue;
    top = std::min(top, h.Coords[i + 1]);
    base = std::max(base, h.Coords[i + 1]);
  }
}

void EmitStroke(std::ostream& out, const std::string& name, const std::vector<JhfGlyph>& glyphs) {
  out << "static const signed char k" << name << "Coords[] = {\n";
  std::vector<size_t> offsets;
  size_t offset = 0;
  for (size_t c = 0; c < 96; ++c) {
    offsets.push_back(offset);
    const JhfGlyph& g = c < glyphs.size() ? glyphs[c] : glyphs[0];
    out << " ";
    for (int v : g.Coords) out << " " << v << ",";
    out << "\n";
    offset += g.Coords.size() / 2;
  }
  out << "  0};\n";
  int top, base;
  CapLines(glyphs, top, base);
  out << "static const StrokeGlyph k" << name << "Glyphs[96] = {\n";
  for (size_t c = 0; c < 96; ++c) {
    const JhfGlyph& g = c < glyphs.size() ? glyphs[c] : glyphs[0];
    out << "  {" << g.Left << ", " << g.Right << ", " << offsets[c] << ", " << g.Coords.size() / 2 << "},\n";
  }
  out << "};\n";
  out << "const StrokeFont k" << name << "Font = {k" << name << "Glyphs, k" << name << "Coords, " << top << ", "
      << base << "};\n\n";
}

// The glyph of a character (or else of its look-alike) from the first
// font that has one; nullptr when none has.
const std::vector<unsigned char>* FindGlyph(const std::vector<ConsoleFont>& fonts, uint32_t cp) {
  for (uint32_t c : {cp, Alternative(cp)})
    for (const ConsoleFont& font : fonts) {
      auto it = font.byUnicode.find(c);
      if (it != font.byUnicode.end()) return &font.glyphs[it->second];
    }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: fontgen out.cpp gothic.jhf triplex.jhf font.psf.gz...\n";
    return 2;
  }
  std::vector<ConsoleFont> fonts;
  for (int a = 4; a < argc; ++a) {
    ConsoleFont font;
    if (!ReadPsf(argv[a], font)) {
      std::cerr << "fontgen: cannot read 8 x 8 console font " << argv[a] << "\n";
      return 1;
    }
    fonts.push_back(std::move(font));
  }
  std::vector<JhfGlyph> gothic, triplex;
  if (!ReadJhf(argv[2], gothic) || !ReadJhf(argv[3], triplex)) {
    std::cerr << "fontgen: cannot read stroke fonts\n";
    return 1;
  }
  std::ostringstream out;
  out << "// Generated at build time by tools/fontgen from the system font files.\n";
  out << "#include \"platform/fontdata.h\"\n\n";
  out << "const unsigned char kDefaultFont[256][8] = {\n";
  for (int b = 0; b < 256; ++b) {
    // Byte 0 stays blank.
    const std::vector<unsigned char>* glyph = b == 0 ? nullptr : FindGlyph(fonts, kCp866ToUnicode[b]);
    out << "  {";
    for (int r = 0; r < 8; ++r) {
      unsigned v = glyph ? (*glyph)[r] : 0;
      out << "0x" << std::hex << v << std::dec << (r < 7 ? ", " : "");
    }
    out << "},\n";
  }
  out << "};\n\n";
  EmitStroke(out, "Gothic", gothic);
  EmitStroke(out, "Triplex", triplex);
  std::string path = argv[1];
  std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp);
    f << out.str();
    if (!f) return 1;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0 ? 0 : 1;
}
