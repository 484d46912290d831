// The duel game's entry point.
#pragma once

// Resets every global of the game to its start state.
void ResetDuel();
// The whole game: start-up, the frame loop, and the way out.
void DuelMain();
