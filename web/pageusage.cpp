// The pages' own help texts.
#include "web/pageusage.h"

// Each function returns one raw string literal, so line breaks and column alignment reach the
// reader exactly as typed, and the text may hold quotes or backslashes but not a closing
// parenthesis directly followed by a double quote. The mains build the text on every start and
// pass it to ReportOutcomeInPage, which turns ShowUsage off before reporting. Limits and defaults
// here are plain words, so a change to an option must be repeated by hand. The plotter's list
// leaves out --render and --lesson, which its main refuses.
std::string PlotterPageUsage() {
  return R"(Usage: plotter.html?NAME=VALUE&NAME=VALUE...
Draw graphs y = f(x), parametric curves X(t);Y(t) and implicit curves
F(x,y) = 0, and study them. The page address sets the start:

  f=EXPRESSION       an expression for the function list, drawn at start
                     (one f= for each, in order, at most 20; the last one
                     is current). A + may stand as it is: f=x+1
  lang=en|ru|lat     language of the menus and messages (default en)
  style=1|2|3        colour style (default 1)
  view=CX,CY,SCALE   view centre and world units per pixel
                     (default 0,0,0.03)
  scale=N            the picture at N times its size (1..8) instead of as
                     large as the page allows
  fullscreen         full screen at the first click or key
  help               show this help
  version            show the version

For example: plotter.html?f=sin(x)*3&f=x*x/4&view=0,0,0.02

The bar's Full screen button puts the picture on the whole screen, and
Save picture saves it as a PNG file into the browser's downloads.
)";
}

// The names match the command line's without the dashes, as ?size=20 becomes --size=20. In the
// example, frame-ms=100 waits a quarter of the default 400 per frame.
std::string DuelPageUsage() {
  return R"(Usage: duel.html?NAME=VALUE&NAME=VALUE...
A two-player game for one keyboard: drive, shoot, and be the last one
with energy left. Player 1: W S A D and left Ctrl; player 2: the arrow
keys and right Ctrl; hold Esc to end the game. On a touch screen each
player has a pad and a fire button at their side. The page address sets
the start:

  size=N          the map's size in cells (2..100) instead of asking
  seed=N          the same map and pickups on every start (0..4294967295)
  frame-ms=N      the delay of each frame in milliseconds (1..1000,
                  default 400); shorter makes a livelier game
  scale=N         the picture at N times its size (1..8) instead of as
                  large as the page allows
  fullscreen      full screen at the first click or key
  help            show this help
  version         show the version

For example: duel.html?size=20&frame-ms=100

The browser keeps Ctrl+W for itself outside full screen: the bar's Full
screen button gives the game every key. Save picture saves the picture
as a PNG file into the browser's downloads.
)";
}
