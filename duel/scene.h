// Everything the game draws during play: the title, the score panel, and
// both players' views with their cells, shots, vehicles, explosions, black
// masks and frames.
//
// View geometry: player k's view is a 160 x 160 window whose centre, at
// screen (ViewLeft(k) + 160, 225), always shows that player's position; a
// world point (wx, wy) shows at (ViewLeft(k) + 160 + wx - X_k,
// 225 + wy - Y_k).
#pragma once

#include "platform/realmath.h"

// Left edge offset of player k's view.
int ViewLeft(int k);

// The title word on both pages; leaves the panel font in force.
void DrawTitle();
// Distance, energy and ammunition boxes on both pages; clears PanelDirty.
void DrawScorePanel();

// Both views on the active page.
void DrawScene();

// A vehicle centred at screen (sx, sy) with its gun along heading.
void DrawBody(real sx, real sy, real heading);
// A shot centred at screen (x, y).
void DrawShot(real x, real y);
// Live explosions in both views; each ages by one frame.
void DrawExplosions();
