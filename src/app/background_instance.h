#pragma once

// The background updater: no window at all, a render now and every few minutes, the
// wallpaper kept current until the session ends or the process is told to stop. Returns the
// exit status: 0 after an orderly close, which waits for a running render.
int RunBackgroundInstance(int argc, char** argv);
