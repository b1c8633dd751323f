#pragma once

#include <QString>

// Why a file the settings name cannot be used, as a sentence for the user; an empty text when
// it can. Each looks at the file (its kind, its permissions and, for a picture, its first
// bytes) without reading it whole, so it may run on the window's thread. A FIFO or a device is
// never opened.

// A picture: a day or night map or a layer's image.
QString PictureFileProblem(const QString& path);
// A text file: the places list.
QString TextFileProblem(const QString& path);
