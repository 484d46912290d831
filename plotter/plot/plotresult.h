// What a picture reports when its drawing ends.
#pragma once

enum PlotEnd {
  PlotFinished,      // drawn to the end
  PlotStoppedByKey,  // a key stopped it part way
};

struct PlotResult {
  PlotEnd End = PlotFinished;
  bool KeyRead = false;    // the plot read keys itself; Key is the last of them
  unsigned char Key = 0;
};
