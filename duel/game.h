// The game's start-up and its frame loop.
#pragma once

// Resets every global of the game to its start state.
void ResetDuel();
// The whole game: start-up, the frame loop, and the way out.
void DuelMain();

// Installs the keyboard monitor; the first frame is drawn on page 1.
void StartFrameLoop();
// One pass of the frame loop; true when Esc is held at its end.
bool RunFrame();
