// The rewriting steps of the evaluator on a working text, visible to the
// engine's own tests.
#pragma once

#include <cstdint>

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

// The whole text's rewriting goes in batches: x, y, the parameter letters
// 1..ParamCount, P, E, the "+" put in front, the calls of each function in
// table order (1..FunctionNameCount), the groups. Within a batch it works
// from left to right, so the terms before a term have had their part of a
// batch before the term has its own.
constexpr int BatchX = 0;
constexpr int BatchY = 1;
constexpr int BatchParam = 1;  // + i for parameter letter i
constexpr int BatchP = 12;
constexpr int BatchE = 13;
constexpr int BatchFront = 14;
constexpr int BatchCall = 14;  // + i for function i of the table
constexpr int BatchGroups = 32;
constexpr int BatchCount = 33;

// How long the terms before a term are while the whole text is rewritten:
// Start before the first batch; in batch b at most Most[b] (at least their
// length before it), and Before[b] when the term's own part of the batch
// begins.
struct RoomBefore {
  int Start;
  int Most[BatchCount];
  int Before[BatchCount];
};

// Rewrites the n characters of one term of a whole text (from its sign on)
// as the rewriting of the whole text rewrites them, with the terms before
// it as long as room says, the characters pushed past the 255th lost as
// then, through the batches before until (BatchCount: all of them, then
// the sum); own: bit b for each batch the term may have a part in (more
// costs only time). params: the parameter step runs; names: the function names of
// the whole text; letters: bit i for each parameter letter i the whole
// text holds. Sets sum to the sum of what is left of the term, summed from
// the right as the whole text's sum begins, without its test and clamp;
// err as the rewriting sets it. False when the term cannot be taken so.
bool RewriteTermAfter(const char* term, int n, const RoomBefore& room, int until, uint64_t own, real x, real y,
                      bool params, unsigned names, unsigned letters, real& sum, int& err);
