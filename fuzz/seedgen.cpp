// Writes the seed inputs of the whole-program fuzz targets: the scenarios
// the tests play, spelled in each target's input language.
//   fuzz_seedgen FOLDER   writes FOLDER/plotter/*, FOLDER/duel/*, FOLDER/dialogs/*
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/duel_script.h"
#include "fuzz/plotter_script.h"

namespace fs = std::filesystem;

namespace {

fs::path Root;

void Write(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(Root / target);
  std::ofstream(Root / target / name, std::ios::binary) << bytes;
}

PlotterInput WithFunction(const std::string& text) {
  PlotterInput p;
  p.Menu(1, 1).Answer(text).Wait(200);
  return p;
}

void PlotterSeeds() {
  const unsigned char esc = 27;
  Write("plotter", "create_sin", WithFunction("sin(x)").Key(esc).bytes);
  Write("plotter", "edit_delete_copy",
        WithFunction("x*x").Menu(1, 2).Type(" + 2", true).Wait(100).Key('c').Extended(kScanPgUp)
            .Extended(kScanPgDn).Extended(kScanDel).Menu(1, 4).Menu(1, 3).Key(esc).bytes);
  Write("plotter", "bad_expression",
        PlotterInput().Menu(1, 1).Answer("sin(").Wait(50).Ok().Answer("sin(x)").Wait(100).Key(esc).bytes);
  Write("plotter", "view_commands",
        WithFunction("1/x").Key(' ').Key(13).Menu(2, 3).Answer("2").Answer("0.5").Menu(2, 4)
            .Answer("0").Answer("0.048").Key(' ').Key('+').Key('-').Extended(kScanLeft)
            .Extended(kScanUp).Extended(kScanHome).Key(esc).bytes);
  Write("plotter", "move_far",
        WithFunction("x").Menu(2, 4).Answer("1000000000").Answer("0").Key(' ').Key(esc).bytes);
  Write("plotter", "parametric",
        WithFunction("cos(t);sin(t)").Key(13).Key(13).Key(13).Wait(2000).Key(esc).bytes);
  Write("plotter", "implicit",
        WithFunction("x*x+y*y-4").Answer("10").Answer("10").Answer("10").Wait(4000).Key(esc).bytes);
  Write("plotter", "languages_styles",
        PlotterInput().Menu(6, 1).Menu(6, 1).Menu(6, 1).Menu(6, 2).Menu(6, 2).Key(esc).bytes);
  PlotterInput every = WithFunction("sin(x)");
  for (int menu = 1; menu <= 6; menu++)
    for (int item = 1; item <= 10; item++)
      if (!(menu == 1 && item == 6)) every.Menu(menu, item).Key(13).Key(13).Key(13).Ok().Wait(300);
  Write("plotter", "every_item", every.Key(esc).bytes);
  Write("plotter", "clicks",
        PlotterInput().Click(17, 472).Click(33, 472).RightClick(300, 200).Click(600, 10)
            .Click(5, 5).Key(esc).bytes);
  Write("plotter", "stuck_keys",
        WithFunction("sin(x)").Stuck('+', 400).Stuck(' ', 200).Stuck('-', 800).Stuck(13, 100).Key(esc).bytes);
  Write("plotter", "exit_menu", WithFunction("x").Menu(1, 6).bytes);
  Write("plotter", "close_in_dialog", PlotterInput().Menu(1, 1).Type("sin", false).Close().bytes);
  Write("plotter", "long_texts",
        WithFunction(std::string(255, 'x')).Menu(1, 1).Answer(std::string(120, '(') + "x" + std::string(120, ')'))
            .Ok().Answer("1e308").Wait(300).Key(esc).bytes);
  Write("plotter", "twenty_functions", [] {
    PlotterInput p;
    for (int i = 0; i < 21; i++) p.Menu(1, 1).Answer("x+" + std::to_string(i)).Wait(100);
    return p.Key('c').Key(esc).bytes;
  }());
}

void DuelSeeds() {
  Write("duel", "drive_and_leave", DuelInput(10).Hold(DuelW | DuelD, 20).Hold(DuelUp | DuelLeft, 20).Esc().bytes);
  Write("duel", "fire_all", DuelInput(5).Hold(DuelFire1 | DuelFire2 | DuelA | DuelRight, 60).Esc().bytes);
  Write("duel", "all_keys", DuelInput(3).Hold(1023, 100).Hold(0, 5).Esc().bytes);
  Write("duel", "smallest", DuelInput(2).Hold(DuelS | DuelDown, 30).Close().bytes);
  Write("duel", "largest", DuelInput(100).Hold(DuelW | DuelFire1, 30).Esc().bytes);
  Write("duel", "bad_sizes", std::string("\xC8\x03" "0\x08x", 5) + DuelInput(4).Hold(DuelW, 5).Esc().bytes);
  DuelInput fight(4);
  for (int i = 0; i < 4; i++) fight.Hold(DuelW | DuelFire1 | DuelD | DuelUp | DuelFire2 | DuelRight, 40).Hold(DuelFire1 | DuelFire2, 40);
  Write("duel", "fight", fight.Enter().Type("bye").Enter().Click(320, 175).Enter().bytes);
}

// Calls: kind, x1, y1, x2/width, y2 (words), text and prompt as raw
// texts, start value index, keys, end flags.
std::string DialogCall(int kind, int x1, int y1, int x2, int y2, const std::string& text,
                       const std::string& prompt, const std::string& keys, int end) {
  std::string b;
  auto B = [&](int v) { b += static_cast<char>(v & 0xFF); };
  auto W = [&](int v) { B(v >> 8); B(v); };
  auto T = [&](const std::string& t) {
    B(0);
    B(static_cast<int>(t.size()));
    b += t;
  };
  B(kind);
  W(x1 + 2048);
  W(y1 + 2048);
  W(kind == 0 ? x2 + 1000 : x2 + 2048);
  W(y2 + 2048);
  T(text);
  T(prompt);
  B(0);
  B(static_cast<int>(keys.size()));
  b += keys;
  B(end);
  return b;
}

void DialogSeeds() {
  const std::string ext = std::string("\0", 1);
  Write("dialogs", "edit_line",
        DialogCall(0, 20, 20, 40, 0, "sin(x)", "", "ab" + ext + "\x4B" + ext + "\x47\x08" + ext + "\x53" + ext + "\x4F", 1));
  Write("dialogs", "edit_widths",
        DialogCall(0, 0, 0, 0, 0, "x", "", "abc", 1) + DialogCall(0, 600, 400, 5000, 0, std::string(255, 'y'), "", "zz", 1) +
            DialogCall(0, -50, -50, -1, 0, std::string(250, 'q'), "", "123456789", 1));
  Write("dialogs", "input_box",
        DialogCall(1, 120, 200, 520, 280, "x*x", "Input function", std::string(40, 8) + "cos(x)", 1));
  Write("dialogs", "message", DialogCall(2, 2, 0, 0, 0, "Error in expression", "", "", 2) +
                                  DialogCall(2, 0, 0, 0, 0, std::string(255, 'M'), "", " ", 0));
  Write("dialogs", "numbers", DialogCall(3, 0, 0, 0, 0, "", "x min", "1/0", 1) + DialogCall(3, 0, 0, 0, 0, "", "x max", "", 1) +
                                  DialogCall(4, 300, 0, 0, 0, "", "steps", "99999", 1));
  Write("dialogs", "game_boxes", DialogCall(5, 0, 0, 0, 0, "", "size", "12a\x08" "3456789", 1) +
                                     DialogCall(6, 0, 0, 0, 0, "Winner 1", "", "", 2));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seedgen FOLDER\n");
    return 2;
  }
  Root = argv[1];
  PlotterSeeds();
  DuelSeeds();
  DialogSeeds();
  return 0;
}
