#pragma once

#include <QString>

// Where the program's working and output files lie.

// The full path of `name` in the per-user data folder ("Vantrel Software/Orbilune" under
// $XDG_DATA_HOME), making the folders on the way. When the data folder cannot be found the
// bare name is returned (and the file then lies in the current folder).
QString GetAppDataFilePath(const QString& name);

// The per-user data folder itself, made when missing; empty when it cannot be found.
QString GetAppDataFolderPath();

// The path of a monthly day image, "<program folder>/bm2/<month as two digits>.jpg";
// empty when there is no program folder.
QString GetBM2MonthPath(int month);

// The user's wallpaper folder ($XDG_DATA_HOME/backgrounds), made when missing; empty when it
// cannot be found or made.
QString GetWallpaperFolderPath();

// The picture a live render writes and the screen saver shows: "Vantrel Orbilune Current
// Image.bmp" in the per-user data folder, or with the alternative output "Orbilune.jpg" in the
// wallpaper folder. Empty when that folder cannot be found or made.
QString GetCurrentImagePath(bool alternativeOutput);

// Why no current image can be written, in words ("the folder /home/u/.local/share/Vantrel
// Software/Orbilune cannot be made: Permission denied"); empty when its folder is there and
// can be written.
QString CurrentImageFolderProblem(bool alternativeOutput);

// Where a monitor's own picture is kept beside the current image: "<current image> <monitor>"
// with the current image's extension, the monitor's name kept to letters, digits, '.', '_' and
// '-' (others become '_').
QString MonitorImagePath(const QString& currentImagePath, const QString& monitor);

// Where the whole desktop's picture is kept: "<current image> (all monitors)".
QString WholeDesktopImagePath(const QString& currentImagePath);

// The user's desktop folder, made when missing; empty when it cannot be found or made.
QString GetDesktopFolderPath();
