// The 3D view's state record and the world position of its grid points.
#include "plotter/surface3d/surfaceview.h"

SurfaceView Surface;

void ResetSurface() { Surface = SurfaceView{}; }

// i * GridStep - N / 2, with N / 2 a real: an odd N gives a half-unit edge.
real GridX(int i) { return i * Surface.GridStep - static_cast<real>(Surface.FieldSide) / 2; }

real GridY(int j) { return GridX(j); }

real GridZ(int i, int j) { return static_cast<real>(Surface.Heights[i][j]) / HeightScale; }
