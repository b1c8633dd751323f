#pragma once

// Held from the moment a series of saved pictures is asked for (it may wait for a wallpaper
// render that began before to end first) until the series has ended, however it ends. While
// one is held in the process, no wallpaper render starts: the scheduler asks SaveSeriesRuns.
// Made, dropped and asked on the GUI thread.
class SaveSeriesClaim {
public:
    SaveSeriesClaim();
    ~SaveSeriesClaim();
    SaveSeriesClaim(const SaveSeriesClaim&) = delete;
    SaveSeriesClaim& operator=(const SaveSeriesClaim&) = delete;
};

// Whether a series of saved pictures runs: a SaveSeriesClaim is held.
bool SaveSeriesRuns();
