#pragma once

// Ctrl+C (SIGINT), SIGTERM and SIGHUP ask the command-line renderer to stop: the picture being
// made is finished and written before the program ends. A second such signal ends the program
// at once, the default way.
void CatchInterruptions();

// The signal that asked to stop, or 0 while none has come.
int InterruptionSignal();
