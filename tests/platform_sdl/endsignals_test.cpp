// SIGTERM, SIGHUP and SIGINT in a windowed run: the window's close button,
// whether the program waits for a key, polls or delays; the signals as they
// were once the run is over.
#include <gtest/gtest.h>

#include <signal.h>

#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/sdl/sdlrun.h"
#include "tests/platform_sdl/platform_sdl_support.h"

namespace {

int Signal = 0;

void Open() {
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) Halt(2);
}

TEST(EndSignals, EndTheProgramAsTheCloseButtonDoes) {
  UseDummyDrivers();
  for (int s : {SIGTERM, SIGHUP, SIGINT}) {
    Signal = s;
    struct sigaction before {};
    sigaction(s, nullptr, &before);
    // Waiting for a key: the quit handler runs.
    EXPECT_EQ(RunWindowed([] {
                Open();
                SetQuitHandler([] { Halt(5); });
                raise(Signal);
                ReadKey();
                Halt(9);  // not reached
              }),
              5)
        << s;
    // Polling, and in a Delay: without a handler the program ends with 1.
    EXPECT_EQ(RunWindowed([] {
                Open();
                raise(Signal);
                for (;;) KeyPressed();
              }),
              1)
        << s;
    EXPECT_EQ(RunWindowed([] {
                Open();
                raise(Signal);
                Delay(1000000);
                Halt(9);
              }),
              1)
        << s;
    // Afterwards the signal's action is the one from before the run.
    struct sigaction now {};
    sigaction(s, nullptr, &now);
    EXPECT_EQ(now.sa_handler, before.sa_handler) << s;
  }
}

// The exit of a windowed run that raises Signal (ignored since its start)
// and then goes on for a second: 4 when it went on to its end.
int RunWithTheSignalIgnored() {
  struct sigaction ignore {}, before {};
  ignore.sa_handler = SIG_IGN;
  sigaction(Signal, &ignore, &before);
  const int code = RunWindowed([] {
    Open();
    raise(Signal);
    for (int i = 0; i < 1000; ++i) Delay(1);
    Halt(4);
  });
  sigaction(Signal, &before, nullptr);
  return code;
}

TEST(EndSignals, AHangupIgnoredAsUnderNohupStaysIgnoredAnInterruptDoesNot) {
  UseDummyDrivers();
  Signal = SIGHUP;  // as nohup starts a program
  EXPECT_EQ(RunWithTheSignalIgnored(), 4);
  Signal = SIGINT;  // as a shell script's background job starts
  EXPECT_EQ(RunWithTheSignalIgnored(), 1);
}

}  // namespace
