#pragma once

#include <QString>

namespace render {

// The blended monthly day image of this process's save requests:
// "bm2xform-<host>-<process id>.jpg" in the per-user data folder. A save request blends for its
// own date into this file and removes it when it ends, so it never writes, reads or removes
// the live renders' cache "bm2xform.jpg", and two processes never share a file.
QString SaveRequestBlendPath();

// Removes the save-request blends, and the temporaries of their writes, that processes of this
// host left behind when they were killed: files named as above whose process no longer runs.
// Files of other hosts (a home shared over the network) and of running processes stay.
void RemoveAbandonedSaveRequestBlends();

} // namespace render
