// Draws the programs' icons with their own graphics layer at build time:
// a small graph of sin(x) for the plotter, a vehicle on the map's floor
// for the duel. Writes OUT/<size>x<size>/apps/{plotter,duel}.png, the
// layout of the hicolor icon theme.
//
//   icons OUT
#include <sys/stat.h>

#include <cstdio>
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
#include "platform/headless.h"
#include "platform/pngfile.h"

namespace {

const int kSizes[] = {16, 32, 48, 64, 128, 256};

// The s x s square at the top left of the screen, as the icon of that size.
std::vector<uint32_t> Square(int s) {
  std::vector<uint32_t> rgb;
  for (int y = 0; y < s; y++)
    for (int x = 0; x < s; x++) rgb.push_back(kPalette[HeadlessVisualPixel(x, y)]);
  return rgb;
}

// A white card with a grid, axes and the graph of sin(x), every line
// drawn at the icon's own size.
void DrawGraphIcon(int s) {
  const int thick = s >= 64 ? ThickWidth : NormWidth;
  const int frame = s / 16;
  SetFillStyle(SolidFill, 0);
  Bar(0, 0, s - 1, s - 1);
  SetFillStyle(SolidFill, 15);
  Bar(frame, frame, s - 1 - frame, s - 1 - frame);
  // Grid lines a quarter of the card apart, the axes through the middle.
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(7);
  for (int i = 1; i < 4; i++) {
    const int at = i * s / 4;
    Line(at, frame, at, s - 1 - frame);
    Line(frame, at, s - 1 - frame, at);
  }
  SetLineStyle(SolidLn, 0, thick >= ThickWidth && s >= 128 ? ThickWidth : NormWidth);
  SetColor(0);
  Line(frame, s / 2, s - 1 - frame, s / 2);
  Line(s / 2, frame, s / 2, s - 1 - frame);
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
    if (px > frame) Line(lastX, lastY, px, py);
    lastX = px;
    lastY = py;
  }
}

// The game's own pictures: floor cells and the vehicle with its gun,
// built as the game builds them. The mode's pixels are a third taller than
// wide, so the icon takes a square as it looks on the screen: w columns
// and w * 350 / 480 rows, spread over s x s.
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
  if (argc != 2) {
    std::fprintf(stderr, "usage: icons OUT\n");
    return 2;
  }
  const std::string out = argv[1];
  for (int s : kSizes) {
    const std::string folder = out + "/" + std::to_string(s) + "x" + std::to_string(s) + "/apps";
    if (!MakeFolders(folder)) {
      std::fprintf(stderr, "icons: cannot make %s\n", folder.c_str());
      return 1;
    }
    std::vector<uint32_t> graph;
    RunHeadless(Script{}, [&] {
      int driver = Detect, mode = 0;
      InitGraph(driver, mode, "");
      DrawGraphIcon(s);
      graph = Square(s);
    });
    const std::vector<uint32_t> vehicle = VehicleIcon(s);
    if (!WritePngFile(folder + "/plotter.png", graph.data(), s, s) ||
        !WritePngFile(folder + "/duel.png", vehicle.data(), s, s)) {
      std::fprintf(stderr, "icons: cannot write into %s\n", folder.c_str());
      return 1;
    }
  }
  return 0;
}
