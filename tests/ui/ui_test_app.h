#pragma once

#include <QString>

class QWidget;

namespace testsupport {

// A QApplication for the rest of the test program, on an Xvfb of its own (1280 x 1024) so
// that windows, fonts, mouse and keys are real. Made once; later calls do nothing. Falls back
// to Qt's offscreen platform, with a warning, when Xvfb is not installed.
void EnsureWidgetApplication();

// Saves what `widget` shows as a PNG file; false when it could not be written.
bool SaveScreenshot(QWidget* widget, const QString& path);

} // namespace testsupport
