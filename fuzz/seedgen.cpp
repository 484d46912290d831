// Writes the seed inputs of the whole-program fuzz targets: the scenarios
// the tests play, spelled in each target's input language.
//   fuzz_seedgen FOLDER   writes FOLDER/plotter/*, FOLDER/duel/*, FOLDER/dialogs/*,
//                         FOLDER/lesson/*, FOLDER/args/*
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fuzz/duel_script.h"
#include "fuzz/plotter_script.h"

namespace fs = std::filesystem;

namespace {

// Set once in main before any seed function runs, since Write joins target and name onto it.
fs::path Root;

// Creates the target's folder on demand and replaces a file of the same name. Files of seeds that
// have since been renamed or dropped stay in the folder. Binary mode keeps line-end and zero bytes
// exactly as spelled, which the readers depend on because they consume the input byte by byte.
void Write(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(Root / target);
  std::ofstream(Root / target / name, std::ios::binary) << bytes;
}

// The common opening of many seeds. Answer spells 40 backspaces before the text, to clear what the
// box holds. A wait is stored in units of 16 ms, so 200 becomes byte 12 and plays as 192 ms.
PlotterInput WithFunction(const std::string& text) {
  PlotterInput p;
  p.Menu(1, 1).Answer(text).Wait(200);
  return p;
}

// Every command of every menu with small answers, the view keys between
// them, the list emptied at the end.
PlotterInput& EveryCommand(PlotterInput& p, const std::string& side) {
  // The steps are appended to p, so a caller can put start-up settings in front. The result refers
  // to the caller's object and lives no longer than it does.
  const unsigned char esc = 27;
  // A cheap text: the antiderivative walks up to a million columns at a far view.
  p.Menu(1, 1).Answer("sin(x)*x").Wait(200).Menu(1, 2).Answer("x+a").Wait(200).Key(' ');
  p.Menu(2, 1).Menu(2, 2).Menu(2, 3).Key(13);
  // Ok clicks the middle of the screen and then waits 1600 ms, long enough for the pressed button
  // to be shown and the box to close before the next menu choice.
  for (int rule = 1; rule <= 3; rule++) p.Menu(3, rule).Answer("-1").Answer("1").Answer("4").Ok().Wait(300);
  p.Menu(4, 1).Answer("-1").Answer("1").Answer("0.1").Wait(300);
  p.Menu(4, 2).Answer("1").Menu(4, 3);
  for (int n = 1; n <= 7; n++) p.Menu(4, 4).Answer(std::to_string(n));
  p.Menu(4, 5).Wait(500);
  // Typed numbers are held within +-1999999999, so the centre moves there.
  p.Menu(2, 4).Key(13).Key(13).Wait(100);
  for (int i = 1; i <= 10; i++) p.Menu(5, i).Answer(std::to_string(i));
  // The count is stored less one: 2 becomes byte 1 and is played as two presses, each followed by
  // a 20 ms wait.
  p.ViewRun('+', 2).ViewRun(kScanLeft, 2).ViewRun(kScanDown, 2).ViewRun('-', 3).Key(' ');
  p.Menu(1, 5).Answer("4").Answer("8").Answer("2").Wait(300);
  for (unsigned char scan : {kScanUp, kScanDown, kScanLeft, kScanRight}) p.Extended(scan);
  p.Key('+').Key('-').Key(' ').Wait(500).Key('q').Key(13).Wait(500).Key('q').Key(esc).Wait(200);
  p.Menu(1, 4).Menu(1, 1).Answer("cos(t);sin(t)").Answer("-3").Answer("3").Answer("40").Wait(300);
  // The side is typed twice, for a square area. It has to suit the scale the caller started with,
  // or the plot becomes very slow or vanishingly small.
  p.Menu(1, 1).Answer("x*x+y*y-1").Answer("10").Answer(side).Answer(side).Wait(3000);
  // Menu(6, 1) is the layout's default language item. The script builder counts such choices and
  // aims the later ones, here the Menu(1, 3) rounds, at the next language's title positions.
  p.Menu(6, 2).Menu(6, 1).ViewRun(kScanUp, 2).ViewRun(kScanRight, 2).Key(13);
  for (int i = 0; i < 4; i++) p.Menu(1, 3).Wait(100);
  return p.Key(esc);
}

void PlotterSeeds() {
  const unsigned char esc = 27;
  Write("plotter", "create_sin", WithFunction("sin(x)").Key(esc).bytes);
  // The wheel, drags and touch over graphs and curves, the menus and the buttons.
  {
    // The marker must be the very first byte. It raises the number of operations from 16 to 22;
    // without it byte 16, the wheel, would be taken modulo 16 and read as a menu choice.
    PlotterInput g = PlotterInput().Gestures();
    g.Menu(1, 1).Answer("sin(x)").Menu(1, 1).Answer("cos(t);sin(t)").Answer("-5").Answer("5").Answer("200");
    // Wheel turns are tenths of a notch in one signed byte: 10 is one notch forward, -25 two and a
    // half back. A drag has 1 to 8 moves, stored less one.
    g.Wheel(420, 200, 10).Wheel(100, 400, -25).Drag(400, 300, 300, 250, 5).Drag(17, 472, 300, 300);
    // A tap on the View title (x 94 to 136) and on its first item.
    g.Tap(115, 10).Tap(114, 38).Hold(320, 240, 600).Swipe(500, 300, 200, 100);
    // The last two pinch arguments are the finger distance at the start and the end, 4 to 259
    // pixels. From 100 to 240 about x 320, the fingers go from 270 and 370 to 200 and 440. The
    // wheel's -128 is the lowest value its byte can hold.
    g.Pinch(320, 240, 100, 240).Pinch(320, 240, 200, 20).Wheel(320, 240, 120).Wheel(320, 240, -128);
    Write("plotter", "gestures", g.Key(esc).bytes);
    // Gestures has to come before Start. The other way round the input would begin with the start
    // marker, gestures would stay off, and the gesture marker would be read as an operation: 254
    // modulo 16 is 14, a far answer.
    PlotterInput far = PlotterInput().Gestures().Start(1, 2, 0);
    // The points lie on the edges of a 640 by 480 screen; larger coordinates would wrap round when
    // read. The pinch begins with its right finger outside, at 600 + 127 = 727.
    far.Menu(1, 1).Answer("x").Wheel(0, 479, 127).Drag(639, 479, 0, 21, 8).Pinch(600, 100, 255, 4);
    Write("plotter", "far_gestures", far.Key(esc).bytes);
  }
  // Type sends no backspaces, unlike Answer, so " + 2" goes to the box without clearing it first.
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
  // Three switches take the language from 1 through 2 and 3 back to 1.
  Write("plotter", "languages_styles",
        PlotterInput().Menu(6, 1).Menu(6, 1).Menu(6, 1).Menu(6, 2).Menu(6, 2).Key(esc).bytes);
  PlotterInput every = WithFunction("sin(x)");
  // An item number past a menu's end wraps round: in a menu of two items, item 10 is stored as 9
  // and read as item 2. The builder stops after 400 operations, so the total matters: 3 to begin,
  // 59 items of 6 operations and the closing Esc make 358. Item 6 of menu 1 is left to the
  // exit_menu seed.
  for (int menu = 1; menu <= 6; menu++)
    for (int item = 1; item <= 10; item++)
      if (!(menu == 1 && item == 6)) every.Menu(menu, item).Key(13).Key(13).Key(13).Ok().Wait(300);
  Write("plotter", "every_item", every.Key(esc).bytes);
  Write("plotter", "clicks",
        PlotterInput().Click(17, 472).Click(33, 472).RightClick(300, 200).Click(600, 10)
            .Click(5, 5).Key(esc).bytes);
  // Repeats are stored in eights: 400 becomes byte 50 and plays in full, while 100 becomes 12 and
  // plays as 96. The most one call can hold is 2040.
  Write("plotter", "stuck_keys",
        WithFunction("sin(x)").Stuck('+', 400).Stuck(' ', 200).Stuck('-', 800).Stuck(13, 100).Key(esc).bytes);
  Write("plotter", "exit_menu", WithFunction("x").Menu(1, 6).bytes);
  // The text gets no Enter, so the window closes with the box still open. The target skips its
  // function list and cursor checks for a script with a close step.
  Write("plotter", "close_in_dialog", PlotterInput().Menu(1, 1).Type("sin", false).Close().bytes);
  // A text's length is one byte, so 255 characters are the most an answer can carry. With 256 the
  // length would be stored as 0 and the characters read as operations.
  Write("plotter", "long_texts",
        WithFunction(std::string(255, 'x')).Menu(1, 1).Answer(std::string(120, '(') + "x" + std::string(120, ')'))
            .Ok().Answer("1e308").Wait(300).Key(esc).bytes);
  // Far views and extreme scales from the start-up settings (indices into
  // PlotStartCentres and PlotStartScales), every command run there.
  // The implicit curve's rectangle is some 40 pixels a side at the scale.
  struct FarStart {
    const char* name;
    // Indices must stay inside their tables, 13 centres and 10 scales. For a larger byte the
    // reader takes the next eight bytes as a raw real, which would swallow the commands that
    // follow.
    int x, y, scale, language, style;
    // Typed as text for both sides of the implicit curve's rectangle.
    const char* side;
  };
  // In the 4e15 row, centre indices 5 and 0 stand for 4e15 and 0, scale index 2 for 0.03, and a
  // side of 1.2 / 0.03 gives the 40 pixels. A scale of 1e12 would need 4e13, past the limit for
  // typed numbers noted in EveryCommand.
  const FarStart starts[] = {
      {"far_commands_1e15_tiny", 1, 2, 0, 1, 1, "0.00000000004"}, {"far_commands_1e10_huge", 4, 3, 4, 2, 2, "1000000000"},
      {"far_commands_4e15", 5, 0, 2, 3, 3, "1.2"},                {"far_commands_1e10_fine", 3, 4, 1, 1, 2, "0.04"},
      {"far_commands_1e15_coarse", 2, 1, 3, 2, 1, "40000000"},    {"far_commands_1e300", 7, 8, 7, 1, 3, "40"},
      {"far_commands_beyond_scales", 9, 11, 5, 1, 1, "0.000000000001"}};
  for (const FarStart& f : starts) {
    PlotterInput p;
    p.Start(f.x, f.y, f.scale, f.language, f.style);
    Write("plotter", f.name, EveryCommand(p, f.side).bytes);
  }
  Write("plotter", "far_antiderivative_start",
        PlotterInput().Start(4, 0, 2).Menu(1, 1).Answer("x").Wait(200).Menu(4, 5).Wait(2000).Key(esc).bytes);
  // 256 is the longest run one operation can hold. At 20 ms a key it lasts just over five virtual
  // seconds.
  Write("plotter", "zoom_pan_runs",
        WithFunction("sin(x)*x").ViewRun('+', 90).Key(' ').Menu(4, 5).ViewRun('-', 200).Key(' ').Menu(4, 5)
            .ViewRun(kScanLeft, 40).ViewRun(kScanUp, 40).Key(' ').Menu(4, 4).Answer("7").ViewRun(kScanHome, 1)
            .ViewRun(kScanRight, 256).ViewRun(kScanDown, 20).ViewRun('+', 256).Key(' ').Key(esc).bytes);
  // FarAnswer stores a table index when the number is in PlotFarNumbers and otherwise falls back
  // to Answer, as for "2"; both play the same keystrokes. The long wait is split because one wait
  // holds at most 4080 ms: 12000 would lose its high bits and play as 3808.
  Write("plotter", "far_answers",
        WithFunction("x*x").Menu(2, 3).FarAnswer("1/1000000000000").Menu(2, 4).FarAnswer("1000000000000000")
            .FarAnswer("-10000000000").Key(' ').Menu(4, 5).Menu(4, 4).FarAnswer("32767").Answer("3")
            .Menu(4, 2).FarAnswer("10000000000").Menu(4, 3).Menu(2, 3).FarAnswer("1000000000000")
            .Menu(2, 4).FarAnswer("-1000000000000000").FarAnswer("4000000000000000").Key(' ').Menu(4, 5)
            .Menu(3, 1).FarAnswer("-1000000000000000").FarAnswer("1000000000000000").FarAnswer("32767")
            .Menu(3, 3).FarAnswer("1/0").FarAnswer("0").FarAnswer("-1").FarAnswer("65535").Ok().FarAnswer("2")
            .Menu(4, 1).FarAnswer("-10000000000").FarAnswer("10000000000").FarAnswer("1000000")
            .Menu(5, 1).FarAnswer("99999999999999999999").Menu(5, 2).FarAnswer("-10^300")
            .Menu(1, 5).FarAnswer("32767").FarAnswer("99999").FarAnswer("-1").Answer("110").FarAnswer("1").Wait(4000).Wait(4000).Wait(4000)
            .Stuck('+', 64).Key(' ').Wait(4000).Key(esc).Wait(3000).Key(esc).Wait(3000).Key(esc).bytes);
  Write("plotter", "far_curves",
        PlotterInput().Start(3, 4, 1).Menu(1, 1).Answer("10000000000*cos(t);-10000000000+sin(t)").Wait(200)
            .FarAnswer("-1000000").FarAnswer("1000000").FarAnswer("2000").Wait(4000).Menu(1, 1)
            .Answer("x*x+y*y-100000000000000000000").Wait(200).FarAnswer("1/1000000000000")
            .FarAnswer("0.000000000001").FarAnswer("0.000000000001").Wait(3000).ViewRun('-', 30).Key(' ')
            .FarAnswer("1000000").Answer("10000").Answer("10000").Wait(3000).Key(esc).bytes);
  // Keys that stop a drawing, boxes that ask again, the right-button
  // read-out, clicks beside the menu titles and a pointer that leaves an
  // open menu, curves cut at the edge of the drawable range.
  Write("plotter", "interruptions",
        WithFunction("cos(t);sin(t)").Menu(1, 2).Answer("cos(t);sin(t)").Answer("-3").Answer("3").Answer("0")
            .Answer("30000").Key('q').Wait(100).Menu(1, 1).Answer("x*x+y*y-1").Answer("-1").Answer("10")
            .Answer("10").Answer("10").Key(' ').Wait(100).Key(' ').Answer("10").Answer("10").Answer("10").Key('q')
            .Key(' ').Wait(300).RightClick(300, 200).Wait(100).Click(95, 10).Click(5, 10)
            .Op(PlotClick).W(30).W(10).Op(PlotMove).W(30).W(60).Op(PlotMove).W(400).W(300).Op(PlotClick).W(400).W(300)
            .Menu(2, 3).Answer("-1").Answer("0.05").Menu(1, 1).Answer("ln(x)").Menu(4, 5).Wait(100)
            .Menu(1, 5).Answer("6").Answer("20").Answer("3").Wait(600).Key('6').Key('4').Key('8').Key('2')
            .Key(' ').Key(' ').Wait(300).Key(13).Key('q').Wait(300).Key(27).Wait(200).Key(esc).bytes);
  // Only the answer's own wait, 40 + 2 + 20 = 62 ms, separates the last Enter from the space, so
  // the key can arrive while the curve is still being drawn.
  Write("plotter", "implicit_stopped",
        PlotterInput().Menu(1, 1).Answer("x*x+y*y-1").Answer("-1").Answer("10").Answer("10").Answer("10")
            .Key(' ').Wait(300).Key(esc).bytes);
  Write("plotter", "points_asked_again",
        PlotterInput().Menu(1, 1).Answer("cos(t);sin(t)").Answer("-3").Answer("3").Answer("0").Answer("40")
            .Wait(300).Key(esc).bytes);
  // The lambda returns a copy of the bytes, so nothing refers to its local input afterwards.
  Write("plotter", "clipped_curves", [] {
    PlotterInput p;
    const char* curves[] = {"1999999999*cos(t);1999999999*sin(t)", "1999999999*t;1", "1;1999999999*t",
                            "1999999999*t;1999999999*t", "1999999999*t;-1999999999*t+5", "t*t*1999999999;t"};
    // With t from -1 to 1 the factor 1999999999 takes the curves right up to the limit for typed
    // numbers.
    for (const char* c : curves) p.Menu(1, 1).Answer(c).Answer("-1").Answer("1").Answer("7").Wait(300);
    return p.Key(esc).bytes;
  }());
  // One more than the 20 slots of the function list, so the last addition meets a full list.
  Write("plotter", "twenty_functions", [] {
    PlotterInput p;
    for (int i = 0; i < 21; i++) p.Menu(1, 1).Answer("x+" + std::to_string(i)).Wait(100);
    return p.Key('c').Key(esc).bytes;
  }());
}

// A fight on a small map with both guns firing and random steering, from a
// fixed generator seed; the seeds below end the game with a winner.
DuelInput RandomFight(unsigned seed) {
  // The standard fixes the numbers mt19937 yields for a seed, and plain remainders avoid the
  // library's distributions, whose results may differ between implementations. The fights are thus
  // the same everywhere. Adding, dropping or reordering a draw changes them, and the seeds picked
  // for their winners must then be searched again.
  std::mt19937 rng(seed);
  DuelInput d(static_cast<int>(2 + rng() % 3));
  // Each round holds one set of keys for 1 to 20 frames, so a fight ends after 250 to 269 frames.
  for (int frames = 0; frames < 250;) {
    const int n = static_cast<int>(1 + rng() % 20);
    frames += n;
    // The mask keeps ten random key bits; both fire bits are then forced on.
    d.Hold((rng() & 1023) | DuelFire1 | DuelFire2, n);
  }
  d.Enter().Type("bye").Enter().Click(320, 175).Enter();
  return d;
}

void DuelSeeds() {
  Write("duel", "won_by_first", RandomFight(2).bytes);
  Write("duel", "won_by_second", RandomFight(36).bytes);
  Write("duel", "won_at_zero", RandomFight(20).bytes);
  Write("duel", "drive_and_leave", DuelInput(10).Hold(DuelW | DuelD, 20).Hold(DuelUp | DuelLeft, 20).Esc().bytes);
  Write("duel", "fire_all", DuelInput(5).Hold(DuelFire1 | DuelFire2 | DuelA | DuelRight, 60).Esc().bytes);
  Write("duel", "all_keys", DuelInput(3).Hold(1023, 100).Hold(0, 5).Esc().bytes);
  Write("duel", "smallest", DuelInput(2).Hold(DuelS | DuelDown, 30).Close().bytes);
  Write("duel", "largest", DuelInput(100).Hold(DuelW | DuelFire1, 30).Esc().bytes);
  // The literal is split after \x03 because a hex escape runs on through following hex digits and
  // would swallow the 0. The length 5 counts the bytes put before the regular input.
  Write("duel", "bad_sizes", std::string("\xC8\x03" "0\x08x", 5) + DuelInput(4).Hold(DuelW, 5).Esc().bytes);
  DuelInput fight(4);
  for (int i = 0; i < 4; i++) fight.Hold(DuelW | DuelFire1 | DuelD | DuelUp | DuelFire2 | DuelRight, 40).Hold(DuelFire1 | DuelFire2, 40);
  Write("duel", "fight", fight.Enter().Type("bye").Enter().Click(320, 175).Enter().bytes);
  // Gamepads beside the keyboard, plugged in and out during the game.
  Write("duel", "gamepads", DuelInput::WithPads(6)
                                .Plug(0, true).Plug(1, true)
                                .PadButton(0, PadUp, true).PadAxis(1, PadLeftX, -30000).PadButton(1, PadSouth, true)
                                .Frames(20).Hold(DuelW | DuelFire2, 10)
                                .PadAxis(0, PadRightTrigger, 32767).Plug(0, false).Frames(10)
                                .Plug(2, true).PadButton(2, PadDown, true).Frames(10)
                                .PadButton(1, PadStart, true).Frames(2).bytes);
}

// Calls: kind, x1, y1, x2/width, y2 (words), text and prompt as raw
// texts, start value index, keys, end flags.
std::string DialogCall(int kind, int x1, int y1, int x2, int y2, const std::string& text,
                       const std::string& prompt, const std::string& keys, int end) {
  std::string b;
  auto B = [&](int v) { b += static_cast<char>(v & 0xFF); };
  // High byte first, the order in which FuzzReader::Word puts a word together.
  auto W = [&](int v) { B(v >> 8); B(v); };
  auto T = [&](const std::string& t) {
    B(0);
    B(static_cast<int>(t.size()));
    b += t;
  };
  B(kind);
  // The offset keeps positions left of or above the screen from going negative: -50 is written as
  // 1998. For kind 0 the third number is a width and has its own offset of 1000.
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
  // The length is given because a string built from the bare literal would end at the zero and be
  // empty. An extended key is this zero followed by its scan code.
  const std::string ext = std::string("\0", 1);
  Write("dialogs", "edit_line",
        DialogCall(0, 20, 20, 40, 0, "sin(x)", "", "ab" + ext + "\x4B" + ext + "\x47\x08" + ext + "\x53" + ext + "\x4F", 1));
  // Calls can be joined into one input, here with the widths 0, 5000 and -1.
  Write("dialogs", "edit_widths",
        DialogCall(0, 0, 0, 0, 0, "x", "", "abc", 1) + DialogCall(0, 600, 400, 5000, 0, std::string(255, 'y'), "", "zz", 1) +
            DialogCall(0, -50, -50, -1, 0, std::string(250, 'q'), "", "123456789", 1));
  Write("dialogs", "input_box",
        DialogCall(1, 120, 200, 520, 280, "x*x", "Input function", std::string(40, 8) + "cos(x)", 1));
  Write("dialogs", "message", DialogCall(2, 2, 0, 0, 0, "Error in expression", "", "", 2) +
                                  DialogCall(2, 0, 0, 0, 0, std::string(255, 'M'), "", " ", 0));
  Write("dialogs", "numbers", DialogCall(3, 0, 0, 0, 0, "", "x min", "1/0", 1) + DialogCall(3, 0, 0, 0, 0, "", "x max", "", 1) +
                                  DialogCall(4, 300, 0, 0, 0, "", "steps", "99999", 1));
  // The literal is split so that the digits after the backspace are not read as part of its hex
  // escape.
  Write("dialogs", "game_boxes", DialogCall(5, 0, 0, 0, 0, "", "size", "12a\x08" "3456789", 1) +
                                     DialogCall(6, 0, 0, 0, 0, "Winner 1", "", "", 2));
}

// Lesson files: what a teacher writes, the bytes of other systems and
// hostile ones; after "\xFF\0", the bytes that choose the change.
void LessonSeeds() {
  // Built with its length, since the second byte is a zero.
  const std::string change("\xFF\0", 2);
  Write("lesson", "parabolas", "# Parabolas y = a*x*x\n\nf = sqr(x,2)*a\nf=sin( x )\na = 2\n  view = 1,-1,0.02\n"
                               "lang = en\nstyle = 2\n" + change + "\x03\x01\x02\x05\x07");
  // The split after \xBF matters: f is a hex digit and would otherwise join the escape.
  Write("lesson", "crlf_bom", "\xEF\xBB\xBF" "f = x\r\n# note\r\r\nt = -1.25\r\nlang = ru\r\n" + change + "\x05\x00\x00");
  Write("lesson", "no_last_end", "view = 0,0,0.030\nf = x*x+y*y-4" + change + "\x02\x03\x05\x01\x06\x04\x02");
  Write("lesson", "every_setting", "f = cos(t);sin(t)\na=1\nb=2\nc=3\nd=4\np=5\nl=6\nk=7\nh=8\ni=9\nt=10\n"
                                   "view = 1e-310,-5e-324,1e12\nlang = lat\nstyle = 3\n" + change + "\x06\x07\x04\x05");
  // 52 is the exact length of the literal, needed because of the zero byte inside it. Change it
  // together with the text: a smaller number cuts the last lines, a larger one reads past the end.
  Write("lesson", "bad_lines", std::string("f = sin(x\n\0bad\x01\nstyle = 9\nstyle = 2\nstyle = 3\ng = 1\n", 52) +
                               "lang = " + std::string(300, 'r') + "\n=\nf =\n");
  std::string many;
  for (int i = 0; i < 21; i++) many += "f = x\n";
  Write("lesson", "too_many", many);
}

// Command lines: after a byte that chooses the program (even: the
// plotter), arguments separated by 0 bytes.
void ArgumentSeeds() {
  // The zero goes between arguments, not before the first: "-h" and "--version" give the program
  // byte, 2 characters, a zero and 9 characters, 13 bytes in all. An argument therefore cannot
  // contain a zero itself.
  auto line = [](char program, const std::vector<std::string>& args) {
    std::string bytes(1, program);
    for (size_t i = 0; i < args.size(); i++) bytes += (i ? std::string(1, '\0') : std::string()) + args[i];
    return bytes;
  };
  Write("args", "plotter", line(0, {"--lang", "ru", "--style=2", "--view", "1,0,0.02", "sin(x)", "--", "-x"}));
  Write("args", "plotter_lesson", line(0, {"--lesson", "good", "x/2", "--scale", "3", "--fullscreen"}));
  Write("args", "plotter_bad_lesson", line(0, {"--lesson=bad"}));
  Write("args", "plotter_render", line(0, {"--render", "good", "--lesson", "good"}));
  Write("args", "plotter_fifo", line(0, {"--render=fifo", "x"}));
  // Ends with an option that lacks its value, as the duel_faults seed does.
  Write("args", "plotter_faults", line(0, {"--style", "\x1b[31m", "--bogus", "-x", "sin(x", "--view"}));
  Write("args", "plotter_long", line(0, {"--lang", std::string(2000, 'x')}));
  Write("args", "help", line(0, {"-h", "--version"}));
  Write("args", "duel", line(1, {"--size", "20", "--seed=7", "--frame-ms", "100", "--scale=2"}));
  Write("args", "duel_faults", line(1, {"--size", "101", "stray", "--seed", "-1", "--frame-ms"}));
  Write("args", "duel_version", line(1, {"--version"}));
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
  LessonSeeds();
  ArgumentSeeds();
  return 0;
}
