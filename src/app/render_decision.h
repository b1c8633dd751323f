#pragma once

// Whether a render may start now, and what the attempt changes.
struct RenderAttempt {
    bool renderRunning = false;      // a render thread is recorded
    bool saveSeriesRunning = false;  // a Save World Image series renders on the window thread
    bool fullScreenApp = false;      // a full-screen application is open
    bool screenSaverRunning = false; // ...and it is our screen saver (its lock is held)
    bool disabled = false;           // automatic updates are off
    bool firstUpdateDone = false;
    bool noBootUpdate = false; // skip the first update of the window
};

struct RenderDecision {
    bool start = false;
    bool firstUpdateDone = false; // the new value of the window's flag
};

// The tests of StartRenderThread, in their order; the first that says skip wins.
RenderDecision DecideRender(const RenderAttempt& attempt);
