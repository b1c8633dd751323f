/*
 * Saves pictures by looking up an encoder and running SaveWithEncoder, in two ways.
 * SaveLivePicture picks the format from the settings and logs its steps; WriteSavedPicture is
 * given the encoder, takes no settings and puts its failure into words for the caller to report.
 * LiveOutputPath gives the live image's path.
 */
#include "render/picture_save.h"

#include "platform/graphics.h"
#include "render/not_enough_memory.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"

namespace render {

QString LiveOutputPath(const CVOSettings& settings) {
    const bool alternative = settings.GetAltUpdate() == 1;
    const QString path = GetCurrentImagePath(alternative);
    if (path.isEmpty())
        WriteLog(alternative ? QStringLiteral("Failed to load CSIDL_WINDOWS.")
                             : QStringLiteral("Failed to load CSIDL_LOCAL_APPDATA."),
                 settings);
    return path;
}

RenderOutcome WriteSavedPicture(const QImage& picture, const QString& path, EncoderId encoder) {
    RenderOutcome outcome;
    outcome.outputPath = path;
    const QString mimeType = MimeTypeOf(encoder);
    EncoderId clsid = EncoderId::None;
    if (FindEncoderClsid(mimeType, &clsid) < 0) {
        outcome.failure =
            QStringLiteral("Failed to save %1: there is no %2 encoder.").arg(path, mimeType);
        return outcome;
    }
    // With null settings, running out of memory is returned as the failure but not logged here.
    outcome.failure = UnlessOutOfMemory(
        [&] { outcome.written = SaveWithEncoder(picture, path, clsid) == platform::GpStatus::Ok; },
        nullptr);
    // Leaves the out-of-memory text in place, and asks for a reason only when the save itself
    // reported failure.
    if (!outcome.written && outcome.failure.isEmpty())
        outcome.failure =
            QStringLiteral("Failed to save %1: %2.").arg(path, SaveFailureReason(path));
    return outcome;
}

bool SaveLivePicture(const QImage& picture, const QString& path, const CVOSettings& settings,
                     RenderOutcome& outcome) {
    const QString mimeType =
        MimeTypeOf(settings.GetAltUpdate() == 1 ? EncoderId::Jpeg : EncoderId::Bmp);
    EncoderId clsid = EncoderId::None;
    WriteLog(QStringLiteral("Current Image Path: %1.").arg(path), settings);
    if (FindEncoderClsid(mimeType, &clsid) < 0) {
        WriteLog(QStringLiteral("Failed to load %1 encoder.").arg(mimeType), settings);
        WriteLog(QStringLiteral("Output path isn't OK!"), settings);
        outcome.failure = QStringLiteral("Output path isn't OK!");
        return false;
    }
    const platform::GpStatus status = SaveWithEncoder(picture, path, clsid);
    const QString line =
        QStringLiteral("bmOut.Save Status is %1.").arg(static_cast<unsigned>(status));
    WriteLog(line, settings);
    outcome.written = status == platform::GpStatus::Ok;
    if (!outcome.written)
        outcome.failure = line;
    // The return value tells only whether an encoder was found: a save that fails still returns
    // true, with outcome.written false, so callers have to check both.
    return true;
}

} // namespace render
