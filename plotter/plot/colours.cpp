// The colour roles the pictures are drawn in, set by the shell's styles.
#include "plotter/plot/colours.h"

RoleColourRecord RoleColours;
