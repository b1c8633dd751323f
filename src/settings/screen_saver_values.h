#pragma once

#include <cstdint>

// The name of the per-user lock the screen saver holds while it runs; the updater tests it to
// tell the screen saver from other full-screen applications.
inline constexpr char kScreenSaverLockName[] = "Vantrel Orbilune Screensaver Mutex";

// The two settings the screen saver reads, once, when it starts.
struct ScreenSaverValues {
    // How often the picture is loaded again: "UpdateFreqMins" × 30,000 ms, half the updater's
    // period; 450,000 ms when the value is missing. A zero is raised to kMinReloadPeriodMs, and
    // a period too long for a timer is cut to the longest one.
    int reloadPeriodMs = 450000;
    // "AltUpdate": the picture is the alternative output (not 0), or the current-image file in
    // the per-user data folder (0 or missing).
    bool altUpdate = false;

    static constexpr int kMinReloadPeriodMs = 1000;
};

// Reads "UpdateFreqMins" and "AltUpdate" from the settings file without changing it; the
// defaults above for what is missing or unreadable.
ScreenSaverValues ReadScreenSaverValues();

// The reload period for an "UpdateFreqMins" value, as ReadScreenSaverValues computes it.
int ScreenSaverReloadPeriodMs(uint32_t updateFreqMins);
