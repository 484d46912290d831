// What the model of the cut at 255 characters keeps of a text: the things
// the whole text's rewriting replaces in it, in the order it replaces them,
// and the text's terms and their factors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/realmath.h"

// One thing the whole text's rewriting replaces in the text itself: a
// letter, P or E, a call or a group, or the "+" it puts in front.
enum class CutKind : uint8_t { Letter, Constant, Node, Front };

struct CutEvent {
  uint8_t Batch = 0;  // BatchX ... BatchGroups
  CutKind Kind = CutKind::Letter;
  uint8_t Slot = 0;    // a letter's slot
  uint16_t Node = 0;   // a node's place in the prepared form's Lengths
  uint16_t Value = 0;  // the node whose value it has (itself, or the group inside it)
  uint16_t Term = 0;   // the whole text's term it stands in
  uint16_t Level = 0;  // the term of its own level, whose sign its value changes
  uint16_t Length = 1;  // a node's characters before any replacement (1 for the others)
  uint16_t Source = 0;  // where its value's text comes from (CutSource...)
  uint16_t Outer = 0;   // its enclosing node events: Enclosing[Outer .. Outer + OuterCount)
  uint16_t OuterCount = 0;
  int Position = 0;
};

// A factor of a term of the whole text, and the operator after it (0 for
// the last).
struct CutFactor {
  CutKind Kind = CutKind::Constant;  // Letter, Constant (a number, P, E) or Node
  uint8_t Slot = 0;
  uint16_t Value = 0;  // the node whose value it has
  char Op = 0;
  real Number = 0;  // a constant's value, as its text gives it
};

struct CutTerm {
  int From = 0;    // its first character in Text (its sign)
  int Length = 0;  // its characters
  char Sign = 0;   // '+', '-', or 0 for a first term without one
  int Level = 0;
  int FirstFactor = 0;
  int FactorCount = 0;
  uint64_t Batches = 0;  // bit b: it may have a part in batch b
  // Whatever the cut leaves of it, its rewriting cannot fail while its
  // letters stand within the limit: it calls only functions defined
  // everywhere, divides nowhere, and has too few factors and too small
  // numbers for a product to overflow.
  bool NeverFails = false;
};

// The sources of the texts events put in: the slots, then the constants'
// texts, the "+" in front, then the nodes.
constexpr int CutSourceConstant = 12;
constexpr int CutSourceFront = 13;
constexpr int CutSourceNodes = 14;

struct CutModel {
  bool Usable = false;
  int AfterY = 0;  // the first event after the batches of x and y
  int Nodes = 0;   // the groups and calls of the text
  std::string Text;  // the text without blanks
  std::vector<CutEvent> Events;      // in the order the rewriting replaces them
  std::vector<uint16_t> Enclosing;   // indices in Events
  std::vector<CutTerm> Terms;
  std::vector<CutFactor> Factors;
  std::vector<uint8_t> LevelSigned;  // per term of every level: it has a sign of its own
  unsigned Names = 0;                // the function names the text holds (bit i)
  unsigned Letters = 0;              // the parameter letters it holds (bit i)
  bool Parameters = false;           // a parameter letter stands outside the names
};

