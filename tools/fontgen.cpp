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

namespace {

// Unicode characters of the code page 866 bytes. 0x00..0x1F and 0x7F are
// the PC graphics characters of the original character ROM; 0x00 is blank.
const uint16_t kCp866[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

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

// Reads the console font into glyph bitmaps and a Unicode -> glyph map.
bool ReadPsf(const std::string& path, std::vector<std::vector<unsigned char>>& glyphs,
             std::map<uint32_t, size_t>& byUnicode, unsigned& height) {
  std::vector<unsigned char> d;
  if (!ReadGzip(path, d) || d.size() < 4) return false;
  size_t count, charSize, pos;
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
    glyphs.emplace_back(d.begin() + pos + g * charSize, d.begin() + pos + (g + 1) * charSize);
  pos += count * charSize;
  if (!hasTable) {
    for (size_t g = 0; g < count; ++g) byUnicode.emplace(uint32_t(g), g);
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
    if (!inSequence) byUnicode.emplace(cp, g);
  }
  return true;
}

struct StrokeGlyph {
  int left = 0, right = 0;
  std::vector<int> coords;  // x, y pairs; -128, -128 lifts the pen
};

bool ReadJhf(const std::string& path, std::vector<StrokeGlyph>& glyphs) {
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
    StrokeGlyph g;
    g.left = data[0] - 'R';
    g.right = data[1] - 'R';
    for (int v = 1; v < vertices; ++v) {
      char a = data[2 * v], b = data[2 * v + 1];
      if (a == ' ' && b == 'R') {
        g.coords.push_back(-128);
        g.coords.push_back(-128);
      } else {
        g.coords.push_back(a - 'R');
        g.coords.push_back(b - 'R');
      }
    }
    glyphs.push_back(g);
  }
  return glyphs.size() >= 95;
}

// Cap line and base line of a stroke font, from its capital H.
void CapLines(const std::vector<StrokeGlyph>& glyphs, int& top, int& base) {
  const StrokeGlyph& h = glyphs['H' - 32];
  top = 127;
  base = -127;
  for (size_t i = 0; i + 1 < h.coords.size(); i += 2) {
    if (h.coords[i] == -128) continue;
    top = std::min(top, h.coords[i + 1]);
    base = std::max(base, h.coords[i + 1]);
  }
}

void EmitStroke(std::ostream& out, const std::string& name, const std::vector<StrokeGlyph>& glyphs) {
  out << "static const signed char k" << name << "Coords[] = {\n";
  std::vector<size_t> offsets;
  size_t offset = 0;
  for (size_t c = 0; c < 96; ++c) {
    offsets.push_back(offset);
    const StrokeGlyph& g = c < glyphs.size() ? glyphs[c] : glyphs[0];
    out << " ";
    for (int v : g.coords) out << " " << v << ",";
    out << "\n";
    offset += g.coords.size() / 2;
  }
  out << "  0};\n";
  int top, base;
  CapLines(glyphs, top, base);
  out << "static const StrokeGlyph k" << name << "Glyphs[96] = {\n";
  for (size_t c = 0; c < 96; ++c) {
    const StrokeGlyph& g = c < glyphs.size() ? glyphs[c] : glyphs[0];
    out << "  {" << g.left << ", " << g.right << ", " << offsets[c] << ", " << g.coords.size() / 2 << "},\n";
  }
  out << "};\n";
  out << "const StrokeFont k" << name << "Font = {k" << name << "Glyphs, k" << name << "Coords, " << top << ", "
      << base << "};\n\n";
}

}  // namespace

struct ConsoleFont {
  std::vector<std::vector<unsigned char>> glyphs;
  std::map<uint32_t, size_t> byUnicode;
};

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: fontgen out.cpp gothic.jhf triplex.jhf font.psf.gz...\n";
    return 2;
  }
  std::vector<ConsoleFont> fonts;
  for (int a = 4; a < argc; ++a) {
    ConsoleFont font;
    unsigned height = 0;
    if (!ReadPsf(argv[a], font.glyphs, font.byUnicode, height)) {
      std::cerr << "fontgen: cannot read 8 x 8 console font " << argv[a] << "\n";
      return 1;
    }
    fonts.push_back(std::move(font));
  }
  std::vector<StrokeGlyph> gothic, triplex;
  if (!ReadJhf(argv[2], gothic) || !ReadJhf(argv[3], triplex)) {
    std::cerr << "fontgen: cannot read stroke fonts\n";
    return 1;
  }
  std::ostringstream out;
  out << "// Generated at build time by tools/fontgen from the system font files.\n";
  out << "#include \"platform/fontdata.h\"\n\n";
  out << "const unsigned char kDefaultFont[256][8] = {\n";
  for (int b = 0; b < 256; ++b) {
    const std::vector<unsigned char>* glyph = nullptr;
    for (uint32_t cp : {uint32_t(kCp866[b]), Alternative(kCp866[b])}) {
      for (const ConsoleFont& font : fonts) {
        auto it = font.byUnicode.find(cp);
        if (b != 0 && !glyph && it != font.byUnicode.end()) glyph = &font.glyphs[it->second];
      }
    }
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
