#include "plotter/plot/colours.h"

RoleColourRecord RoleColours;
