// The game controllers the window has open: opened as they are plugged
// in, closed as they go and when the run ends.
#pragma once

// Opens the controller SDL announced with this device index; its
// instance id (what its events name it by), or -1.
int OpenPad(int deviceIndex);
// Closes the controller with this instance id (unplugged).
void ClosePad(int instanceId);
void CloseAllPads();
