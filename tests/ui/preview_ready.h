#pragma once

#include "ui/image_preview_frame.h"
#include "ui/wallpaper_preview.h"

#include <QList>
#include <QTest>

#include <algorithm>

namespace testsupport {

// Repaints `frames` (a repaint looks at their files) and handles events until none waits for a
// decode, at most `boundMs`; whether they all show the picture of their file by then.
inline bool PreviewsShown(const QList<CImagePreviewFrame*>& frames, int boundMs = 20'000) {
    for (CImagePreviewFrame* frame : frames)
        frame->repaint();
    return QTest::qWaitFor(
        [&] {
            return std::none_of(frames.begin(), frames.end(),
                                [](const CImagePreviewFrame* frame) { return frame->Loading(); });
        },
        boundMs);
}

// The same for every preview inside `root`.
inline bool PreviewsShownIn(QWidget* root, int boundMs = 20'000) {
    return PreviewsShown(root->findChildren<CImagePreviewFrame*>(), boundMs);
}

// Handles events until the wallpaper preview shows the picture (or the reason) of the latest
// request, with none drawn or waiting, at most `boundMs`; whether it does by then.
inline bool WallpaperPreviewShown(const CWallpaperPreview* preview, int boundMs = 30'000) {
    return QTest::qWaitFor(
        [&] {
            const CPreviewRenderQueue& queue = preview->Queue();
            const PreviewPicture& picture = queue.Picture();
            return (!picture.image.isNull() || !picture.problem.isEmpty()) && !queue.Drawing() &&
                   !queue.Waiting();
        },
        boundMs);
}

} // namespace testsupport
