// Draws the programs' icons with their own graphics layer at build time:
// a small graph of sin(x) for the plotter, a vehicle on the map's floor
// for the duel, each on a transparent background. Writes
// OUT/<size>x<size>/apps/{plotter,duel}.png, the layout of the hicolor icon
// theme: the desktop's sizes, or the sizes given (the web app's 192 and 512).
//
//   icons OUT [SIZE...]
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "duel/game.h"
#include "duel/map.h"
#include "duel/players.h"
#include "duel/scene.h"
#include "duel/state.h"
#include "duel/sprites.h"
#include "expr/expr.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/pngfile.h"

namespace {

const int kSizes[] = {16, 32, 48, 64, 128, 256};

// The transparent pixels' colour: none of the 16 palette colours, so no
// drawn pixel has it.
constexpr uint32_t kClear = 0x010203;

bool WriteIcon(const std::string& path, const std::vector<uint32_t>& rgb, int s) {
  PngOptions options;
  options.Transparent = kClear;
  return WritePngFile(path, rgb.data(), s, s, options);
}

// A white card with a grey edge, a grid, axes and the graph of sin(x),
// every line drawn at the icon's own size; around the card the icon is
// transparent (the margin is cleared by GraphIcon). The icon's row top
// stands at the screen's top, so an icon taller than the screen is drawn
// in bands.
void DrawGraphIcon(int s, int top) {
  const int thick = s >= 64 ? ThickWidth : NormWidth;
  const int frame = s / 16;
  SetFillStyle(SolidFill, 15);
  Bar(frame, frame - top, s - 1 - frame, s - 1 - frame - top);
  // Grid lines a quarter of the card apart, the axes through the middle.
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(7);
  for (int i = 1; i < 4; i++) {
    const int at = i * s / 4;
    Line(at, frame - top, at, s - 1 - frame - top);
    Line(frame, at - top, s - 1 - frame, at - top);
  }
  SetLineStyle(SolidLn, 0, thick >= ThickWidth && s >= 128 ? ThickWidth : NormWidth);
  SetColor(0);
  Line(frame, s / 2 - top, s - 1 - frame, s / 2 - top);
  Line(s / 2, frame - top, s / 2, s - 1 - frame - top);
  // One period and a half of the sine across the card.
  SetLineStyle(SolidLn, 0, thick);
  SetColor(4);
  const double xRange = 3.0 * 3.14159265358979;
  int lastX = 0, lastY = 0;
  for (int px = frame; px <= s - 1 - frame; px++) {
    int err = 0;
    const double x = (px - s / 2.0) / s * xRange;
    const double v = EvalExpression(x, 0, "sin(x)", err);
    const int py = static_cast<int>(s / 2.0 - v * (s / 2.0 - 2.5 * frame - 2));
    if (px > frame) Line(lastX, lastY - top, px, py - top);
    lastX = px;
    lastY = py;
  }
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(8);
  Rectangle(frame, frame - top, s - 1 - frame, s - 1 - frame - top);
}

// The graph icon of size s, transparent outside its card.
std::vector<uint32_t> GraphIcon(int s) {
  std::vector<uint32_t> rgb;
  constexpr int kBand = 240;  // rows of the icon drawn at a time, within the screen's 480
  for (int top = 0; top < s; top += kBand)
    RunHeadless(Script{}, [&] {
      int driver = Detect, mode = 0;
      InitGraph(driver, mode, "");
      DrawGraphIcon(s, top);
      for (int y = 0; y < kBand && top + y < s; y++)
        for (int x = 0; x < s; x++) rgb.push_back(kPalette[HeadlessVisualPixel(x, y)]);
    });
  const int frame = s / 16;
  for (int y = 0; y < s; y++)
    for (int x = 0; x < s; x++)
      if (x < frame || y < frame || x > s - 1 - frame || y > s - 1 - frame) rgb[size_t(y) * size_t(s) + size_t(x)] = kClear;
  return rgb;
}

// The game's own pictures: floor cells and the vehicle with its gun,
// built as the game builds them, seen through a round window with a black
// rim; the corners outside it are transparent. The mode's pixels are a
// third taller than wide, so the icon takes a square as it looks on the
// screen: w columns and w * 350 / 480 rows, spread over s x s.
std::vector<uint32_t> VehicleIcon(int s) {
  std::vector<uint32_t> rgb;
  RunHeadless(Script{}, [&] {
    ResetDuel();
    int driver = VGA, mode = VGAMed;
    InitGraph(driver, mode, "");
    BuildSprites();
    ClearDevice();
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 2; x++) DrawCell(100 + 41 * x, 100 + 41 * y, CodeFloor, 1 + (x + y) % 3);
    const int cx = 141, cy = 141;
    DrawBody(cx, cy, -35);
    const int w = 34, h = w * 350 / 480;
    for (int y = 0; y < s; y++)
      for (int x = 0; x < s; x++) {
        const int fx = cx - w / 2 + x * w / s;
        const int fy = cy - h / 2 + y * h / s;
        rgb.push_back(kPalette[HeadlessVisualPixel(fx, fy)]);
      }
  });
  const double r = s / 2.0, rim = s >= 32 ? s / 32.0 : 1.0;
  for (int y = 0; y < s; y++)
    for (int x = 0; x < s; x++) {
      const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
      uint32_t& p = rgb[size_t(y) * size_t(s) + size_t(x)];
      if (d > r) p = kClear;
      else if (d > r - rim) p = kPalette[Black];
    }
  return rgb;
}

bool MakeFolders(const std::string& path) {
  for (size_t p = 1; p <= path.size(); p++)
    if (p == path.size() || path[p] == '/') {
      const std::string part = path.substr(0, p);
      if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: icons OUT [SIZE...]\n");
    return 2;
  }
  const std::string out = argv[1];
  std::vector<int> sizes(std::begin(kSizes), std::end(kSizes));
  if (argc > 2) sizes.clear();
  for (int i = 2; i < argc; i++) {
    const int s = std::atoi(argv[i]);
    if (s < 16 || s > 640) {
      std::fprintf(stderr, "icons: a size is 16 to 640 pixels, not '%s'\n", argv[i]);
      return 2;
    }
    sizes.push_back(s);
  }
  for (int s : sizes) {
    const std::string folder = out + "/" + std::to_string(s) + "x" + std::to_string(s) + "/apps";
    if (!MakeFolders(folder)) {
      std::fprintf(stderr, "icons: cannot make %s\n", folder.c_str());
      return 1;
    }
    if (!WriteIcon(folder + "/plotter.png", GraphIcon(s), s) || !WriteIcon(folder + "/duel.png", VehicleIcon(s), s)) {
      std::fprintf(stderr, "icons: cannot write into %s\n", folder.c_str());
      return 1;
    }
  }
  return 0;
}
