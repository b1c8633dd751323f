#pragma once

#include "desktop/desktop_session.h"
#include "desktop/desktop_wallpaper.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace desktop {

// The fallback wallpaper for any X11 desktop: a pixmap of the root window's size holding the
// picture stretched over it (or, given each monitor's picture, each stretched over its monitor's
// place and black where no monitor is, as the root may be larger than the monitors), set as the
// root window's background and published in _XROOTPMAP_ID and ESETROOT_PMAP_ID (where compositors
// and terminals look for it). The pixmap belongs to a connection closed in retain-permanent mode,
// so it outlives us; the previously published one is freed by killing its owner.
//
// The root window counts as showing the picture only where nothing covers it: never in a
// Wayland session, whose X server (if any) is Xwayland's and not on the screen, and not while a
// desktop program's window (of type _NET_WM_WINDOW_TYPE_DESKTOP) lies over it: the root is
// still given the picture, but the step cannot tell that it shows.
class RootWindowWallpaper : public DesktopWallpaper {
public:
    RootWindowWallpaper() = default;
    explicit RootWindowWallpaper(DesktopSession session) : m_session(std::move(session)) {}

    QString Name() const override { return QStringLiteral("X11 root window"); }
    QString SetThrough() const override { return QStringLiteral("the X root window"); }
    bool TakesMonitorPictures() const override { return true; }
    WallpaperStatus ApplyChanges() override;
    // "_XROOTPMAP_ID: 0x....", "ESETROOT_PMAP_ID: 0x....", "Root Window: WxH, depth D.", and
    // "Desktop Window: WM_CLASS i/C, WxH+X+Y." for each desktop window that shows.
    QStringList DumpState() const override;

private:
    DesktopSession m_session;
};

// One monitor's picture and where the monitor lies on the root window.
struct PlacedPicture {
    QRect place;
    QImage picture;
};

// The root window's picture of `size`: `pictures` each stretched over its place, black where no
// monitor is. Pure, for tests.
QImage ComposeRootPicture(QSize size, const std::vector<PlacedPicture>& pictures);

// How the server lays out pixels of a ZPixmap image at the root's depth.
struct X11PixelFormat {
    int bitsPerPixel = 32; // 8, 16, 24 or 32
    int scanlinePad = 32;
    bool msbFirst = false; // image byte order
    uint32_t redMask = 0xff0000, greenMask = 0xff00, blueMask = 0xff;
};

// The image's pixels in the server's format, rows padded to the scanline pad. Pure, for tests.
QByteArray EncodeX11Image(const QImage& image, const X11PixelFormat& format);

} // namespace desktop
