#pragma once

// The settings window as a program: runs it until it closes (and a render it started has
// ended); the exit status. Without a display it says so and returns 1.
int RunSettingsWindow(int argc, char** argv);
