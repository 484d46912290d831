// The Change parametr menu: a new value for one parameter, and the current
// function drawn again with it over the picture.
#pragma once

// Parameter i (1..10): asks its value, rewrites item i of menu 5, plots the
// current function in its colour, repaints the bars.
void ChangeParameter(int i);
