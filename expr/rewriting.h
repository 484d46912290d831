// The rewriting steps of the evaluator on a working text, visible to the
// engine's own tests.
#pragma once

#include "expr/worktext.h"
#include "platform/realmath.h"

// Deletes the blanks of s, then replaces every occurrence of the letter by
// the text of v; after an operator the sign moves to the front of the term.
void SubstituteValue(WorkText& s, char letter, real v);

// Replaces the parameter letters outside function names by the texts of
// their values, the sign always moving to the front of the term.
void SubstituteParameters(WorkText& s);

// If not positive, flips the sign of the term that holds position at.
// Returns 1 when a "-" was inserted before at, else 0.
int NegateTerm(WorkText& s, int at, bool positive);

// The recursive evaluation of a working text (s is rewritten).
real EvalText(WorkText& s, int& err);

// The value of one term of n characters: factors joined by "*" and "/",
// taken from the right.
real EvalProduct(const char* t, int n, int& err);
