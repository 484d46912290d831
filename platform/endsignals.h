// The signals that end a session (SIGTERM, SIGHUP when the terminal or the
// login goes, SIGINT from Ctrl+C) taken as the window's close button: the
// handler only notes the signal, and the backend's next poll or wait feeds
// the quit, so the program ends through its own way out (and its saves).
#pragma once

// Installs the handlers for one run (a SIGHUP ignored, as under nohup,
// stays ignored); RestoreEndSignals puts back what was there before.
void CatchEndSignals();
void RestoreEndSignals();

// True once for each end signal caught since the last call.
bool TakeEndSignal();
