#pragma once

#include "ui/preview_cache.h"

#include <QFrame>
#include <QString>

// A black-framed box that shows a picture file stretched over its whole inside, or, when the
// file cannot be decoded, black with the reason written in it (the reason is also the box's
// tool tip and accessible description, see Problem()). The picture is decoded at the box's size on
// a worker thread as soon as the file is named, and kept until the file changes. Painting never
// waits for a decode: until the picture of the file named is in, the box shows the previous picture
// of that same file (when only the file's version or the box's size changed) or a plain "Loading…",
// and repaints when it comes. A repaint costs a look at the file's time and one copy of small
// pixels.
class CImagePreviewFrame : public QFrame {
    Q_OBJECT
public:
    explicit CImagePreviewFrame(QWidget* parent = nullptr);

    // The file shown; its decode starts now when the file is new or changed, and the box
    // repaints when the path differs from the one shown before.
    void SetImagePath(const QString& path);
    QString ImagePath() const { return m_path; }

    CPreviewCache& Cache() { return m_cache; }
    const CPreviewCache& Cache() const { return m_cache; }
    // Whether the box waits for the picture of its file (it shows "Loading…" or an older one).
    bool Loading() const { return m_cache.Loading(); }
    // Why the file named shows no picture; empty while it shows one or is loading.
    QString Problem() const { return m_problem; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A decode has ended: the picture, or the reason there is none, is shown.
    void OnImageReady();
    // The inside of the frame in device pixels, the size the picture is decoded at.
    QSize InsidePixels() const;

    QString m_path;
    QString m_problem;
    CPreviewCache m_cache;
};
