#include "duel/duel.h"
#include "platform/run.h"

int main() { return RunWindowed(DuelMain); }
