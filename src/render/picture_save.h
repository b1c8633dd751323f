#pragma once

#include "render/find_encoder.h"
#include "render/render_outcome.h"

#include <QImage>
#include <QString>

class CVOSettings;

namespace render {

// The live output: the current-image BMP in the per-user data folder, or with "AltUpdate" a
// JPEG in the user's wallpaper folder. Empty (after logging why) when the folder is missing.
QString LiveOutputPath(const CVOSettings& settings);

// A live picture saved to `path` in the live format (BMP, or JPEG with "AltUpdate"), logged as
// "Current Image Path: ..." and "bmOut.Save Status is ...". False when there was no encoder.
bool SaveLivePicture(const QImage& picture, const QString& path, const CVOSettings& settings,
                     RenderOutcome& outcome);

// The writing half: `picture` saved to `path` with `encoder`; the failure says why in words.
RenderOutcome WriteSavedPicture(const QImage& picture, const QString& path, EncoderId encoder);

} // namespace render
