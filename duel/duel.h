// The duel game's entry point.
#pragma once

// What a start may be told: the map size (0: asked at start, as always)
// and the frame delay in milliseconds.
struct DuelStart {
  int MapSize = 0;
  unsigned FrameMs = 400;
};

// Resets every global of the game to its start state.
void ResetDuel();
// The whole game: start-up, the frame loop, and the way out.
void DuelMain();
void DuelMainWith(const DuelStart& start);
