// The game's start-up and its frame loop.
#pragma once

// What a start may be told: the map size (0: asked at start, as always)
// and the frame delay in milliseconds (the design's 400 by default).
struct DuelStart {
  int MapSize = 0;
  unsigned FrameMs = 400;
};
extern DuelStart StartChoices;  // the choices of the running game

// Resets every global of the game to its start state.
void ResetDuel();
// The whole game: start-up, the frame loop, and the way out.
void DuelMain();
void DuelMainWith(const DuelStart& start);

// Installs the keyboard monitor; the first frame is drawn on page 1.
void StartFrameLoop();
// One pass of the frame loop; true when Esc is held at its end.
bool RunFrame();
