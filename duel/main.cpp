#include "duel/game.h"
#include "platform/run.h"

int main() { return RunWindowed(DuelMain); }
