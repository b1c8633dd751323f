#pragma once

#include <QString>

class QWidget;

// Tells the user, in a message box over `parent`, that `feature` ("Pick Longitude") cannot be
// used in this version: "Pick Longitude is not available yet."
void ShowNotAvailableYet(QWidget* parent, const QString& feature);
