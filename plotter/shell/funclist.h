// The function list's commands: create, edit, delete, copy and moving the
// current-function marker. The data they change is in funcdata.h.
#pragma once

#include "plotter/shell/funcdata.h"

// The two arrow buttons of the main screen; their ids are also the
// directions SelectAdjacent takes.
enum ArrowButton { PreviousButton = 1, NextButton = 2 };

void CreateFunction();
void EditFunction();
void DeleteFunction();
void CopyFunction();
void StepFunction(int delta);  // -1 or +1
void SelectAdjacent(int dir);  // PreviousButton or NextButton; needs two functions
// Plots the current text in its colour, then repaints the status line, the
// menu bar and the buttons, which the plot may have covered.
void ShowCurrentFunction();
