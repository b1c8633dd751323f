/*
 * Shows pictures on the X root window by decoding them, composing one image of the root's size,
 * laying its pixels out as the server stores them and uploading that to a pixmap that becomes the
 * root's background. FindFormat reads the server's layout, ToServerRows applies it either in place
 * or through EncodeX11Image, and ApplyChanges drives these steps in order. The root stays
 * untouched until the whole upload has been sent, so a failure before that only closes the
 * connection, and the new pixmap goes with it. A final round trip decides whether the connection
 * closes in the mode that keeps the pixmap. DumpState reads the same properties over a connection
 * of its own and changes nothing.
 */
#include "desktop/wallpaper_x11.h"

#include "platform/xcb_reply.h"

#include "desktop/x11_desktop_windows.h"
#include "platform/graphics.h"

#include <QPainter>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace desktop {
namespace {

// Lets every early return close the connection. Under the default close-down mode the server then
// also frees the pixmap and graphics context made over it.
struct ConnectionClose {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using ConnectionPtr = std::unique_ptr<xcb_connection_t, ConnectionClose>;
// A channel value 0..255 placed into the bits of `mask`.
uint32_t ScaleToMask(uint32_t value, uint32_t mask) {
    // A zero mask has no lowest set bit, so the search below would shift past the word's width.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0)
        ++shift;
    const uint32_t max = mask >> shift;
    // Adding 127 before dividing rounds to the nearest step. With mask 0xF800 the shift is 11 and
    // max is 31: value 128 gives (3968 + 127) / 255 = 16, stored as 0x8000, and 255 gives the full
    // 31.
    return ((value * max + 127) / 255) << shift;
}

// The pixmap named by a root window property, or none.
xcb_pixmap_t PixmapProperty(xcb_connection_t* c, xcb_window_t root, xcb_atom_t atom) {
    if (atom == XCB_ATOM_NONE)
        return XCB_NONE;
    // The length counts 32-bit units, so 1 asks for just the four bytes of one pixmap id.
    const auto cookie = xcb_get_property(c, false, root, atom, XCB_ATOM_PIXMAP, 0, 1);
    const auto reply = platform::Reply(xcb_get_property_reply(c, cookie, nullptr));
    // An absent property comes back as a reply of type none, not as an error, so the type, format
    // and length must all be checked before the value is read.
    if (!reply || reply->type != XCB_ATOM_PIXMAP || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4)
        return XCB_NONE;
    return *static_cast<const xcb_pixmap_t*>(xcb_get_property_value(reply.get()));
}

// Fills `out` in two passes: the pixel size and padding from the format listed for the root's
// depth, then the colour masks from the root's own visual. On false `out` may be partly filled and
// must not be used.
bool FindFormat(const xcb_setup_t* setup, const xcb_screen_t* screen, X11PixelFormat& out) {
    out.msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    bool found = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == screen->root_depth) {
            out.bitsPerPixel = it.data->bits_per_pixel;
            out.scanlinePad = it.data->scanline_pad;
            found = true;
        }
    }
    if (!found)
        return false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == screen->root_visual) {
                // The pixels of the other visual classes are not made of red, green and blue bit
                // fields, so the masks would mean nothing for them.
                if (v.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR &&
                    v.data->_class != XCB_VISUAL_CLASS_DIRECT_COLOR)
                    return false;
                out.redMask = v.data->red_mask;
                out.greenMask = v.data->green_mask;
                out.blueMask = v.data->blue_mask;
                // The encoder writes whole bytes per pixel, and only these three sizes are
                // accepted here.
                return out.bitsPerPixel == 16 || out.bitsPerPixel == 24 || out.bitsPerPixel == 32;
            }
        }
    }
    return false;
}

WallpaperStatus XFailure(const QString& what) {
    return WallpaperStatus::Failure(-EIO, what);
}

// Whether the server lays out a pixel as this machine's 0x00RRGGBB word: the usual layout of
// depths 24 and 32.
bool IsWordLayout(const X11PixelFormat& format) {
    // The byte order has to match this machine's: on a little-endian one the word 0x00RRGGBB lies
    // in memory as BB GG RR 00, which is what a server with the least significant byte first
    // expects.
    return format.bitsPerPixel == 32 && format.msbFirst == (Q_BYTE_ORDER == Q_BIG_ENDIAN) &&
           format.redMask == 0xFF0000u && format.greenMask == 0xFF00u && format.blueMask == 0xFFu;
}

// Makes `image` hold the server's words: each pixel's colour as RGB32 shows it (an ARGB32
// pixel's colour without its alpha) in the low three bytes, the fourth byte 0, in the image's
// own rows (a pass the compiler vectorises). False when there is no memory for it.
bool ToServerWords(QImage& image) {
    // ARGB32 already has its colour in the low three bytes, so the mask below is enough for it and
    // a conversion pass is saved.
    if (image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_RGB32);
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        // scanLine gives this QImage pixels of its own if it still shares them with another, so
        // the rewrite does not reach other holders, but sharing costs a full copy.
        auto* word = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            word[x] &= 0x00FFFFFFu;
    }
    return true;
}

// A picture's rows as the server lays them out.
struct ServerRows {
    QImage own;                   // the picture's own rows made over, in the usual layout
    QByteArray copy;              // or a copy in the server's layout
    const char* pixels = nullptr; // null when there was no memory for them
    // Bytes from one row's start to the next, padding included; it stays 0 while `pixels` is null.
    qsizetype stride = 0;
};

// In the usual layout the picture's own rows, made over in place (no copy of a whole screen's
// pixels); in any other a copy in the server's layout.
ServerRows ToServerRows(QImage picture, const X11PixelFormat& format) {
    ServerRows rows;
    if (IsWordLayout(format)) {
        if (ToServerWords(picture)) {
            rows.own = std::move(picture);
            // `pixels` points into `own` (or into `copy` below), so it is valid only as long as
            // this struct keeps them unchanged.
            rows.pixels = reinterpret_cast<const char*>(rows.own.constBits());
            rows.stride = rows.own.bytesPerLine();
        }
        return rows;
    }
    const int height = picture.height();
    rows.copy = EncodeX11Image(picture, format);
    // The encoded copy is all that is needed from here, so the picture's pixels are let go before
    // the upload.
    picture = QImage();
    if (!rows.copy.isEmpty()) {
        rows.pixels = rows.copy.constData();
        // The encoder makes exactly stride * height bytes, so this division gives its stride back
        // without a remainder.
        rows.stride = rows.copy.size() / height;
    }
    return rows;
}

} // namespace

// Returns a null image when there is no memory for one of this size; the caller has to check.
// Where places overlap, the later picture covers the earlier.
QImage ComposeRootPicture(QSize size, const std::vector<PlacedPicture>& pictures) {
    QImage root(size, QImage::Format_RGB32);
    if (root.isNull())
        return root;
    // A new QImage's pixels are uninitialised, so the gaps between monitors would otherwise show
    // garbage.
    root.fill(Qt::black);
    QPainter painter(&root);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PlacedPicture& placed : pictures)
        painter.drawImage(placed.place, placed.picture);
    return root;
}

QByteArray EncodeX11Image(const QImage& image, const X11PixelFormat& format) {
    if (IsWordLayout(format)) {
        // The rewrite works in place, so it is done on a copy to leave the caller's image as it
        // was.
        QImage words = image.copy();
        if (!ToServerWords(words))
            return {};
        return QByteArray(reinterpret_cast<const char*>(words.constBits()), words.sizeInBytes());
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int bytesPerPixel = format.bitsPerPixel / 8;
    const int padBytes = format.scanlinePad / 8;
    // Rounds a row up to a multiple of the pad. Five pixels of 24 bits with a 32-bit pad take 15
    // bytes, and (15 + 3) / 4 * 4 makes that 16.
    const qsizetype stride =
        (qsizetype(rgb.width()) * bytesPerPixel + padBytes - 1) / padBytes * padBytes;
    QByteArray bytes(stride * rgb.height(), '\0');
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        auto* out = reinterpret_cast<uchar*>(bytes.data()) + stride * y;
        for (int x = 0; x < rgb.width(); ++x, out += bytesPerPixel) {
            const QRgb p = in[x];
            const uint32_t value = ScaleToMask(qRed(p), format.redMask) |
                                   ScaleToMask(qGreen(p), format.greenMask) |
                                   ScaleToMask(qBlue(p), format.blueMask);
            for (int b = 0; b < bytesPerPixel; ++b) {
                // Picks the byte by the server's order, not this machine's. A 16-bit value 0xF800
                // goes out as F8 00 with the most significant byte first, and as 00 F8 otherwise.
                const int shift = format.msbFirst ? 8 * (bytesPerPixel - 1 - b) : 8 * b;
                out[b] = static_cast<uchar>(value >> shift);
            }
        }
    }
    return bytes;
}

// Checks and decodes everything before it connects, and reports success only after the server has
// answered for all requests.
WallpaperStatus RootWindowWallpaper::ApplyChanges() {
    if (m_imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    if (m_session.IsWayland())
        return WallpaperStatus::Failure(
            -ENOTSUP, QStringLiteral("This is a Wayland session: the X root window is not what "
                                     "the screen shows."));
    // The one picture, or each monitor's with the place it goes to.
    std::vector<PlacedPicture> pictures;
    // A single picture has an empty place here, since the root's size is known only once the
    // server is reached.
    const std::vector<MonitorPicture> monitors =
        m_monitorPictures.empty() ? std::vector<MonitorPicture>{{{}, {}, m_imagePath}}
                                  : m_monitorPictures;
    for (const MonitorPicture& monitor : monitors) {
        QImage picture;
        // One picture that cannot be decoded fails the whole step, while the screen still shows
        // the old wallpaper.
        if (const platform::GpStatus status = platform::LoadBitmapFromFile(monitor.path, picture);
            status != platform::GpStatus::Ok)
            return WallpaperStatus::Failure(
                -EIO, QStringLiteral("The picture %1 cannot be decoded (status %2).")
                          .arg(monitor.path)
                          .arg(static_cast<int>(status)));
        pictures.push_back({monitor.geometry, std::move(picture)});
    }

    int screenNumber = 0;
    ConnectionPtr connection(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* c = connection.get();
    // xcb_connect returns an object even when it fails, so the error has to be asked for; a null
    // check would not find it.
    if (xcb_connection_has_error(c))
        return WallpaperStatus::Failure(
            -ENXIO,
            QStringLiteral("No X display (DISPLAY=\"%1\").").arg(qEnvironmentVariable("DISPLAY")));
    const xcb_setup_t* setup = xcb_get_setup(c);
    auto screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;
    X11PixelFormat format;
    if (screen == nullptr || !FindFormat(setup, screen, format))
        return WallpaperStatus::Failure(
            -ENOTSUP, QStringLiteral("The root window's visual is not true colour."));

    // The one picture stretched over the whole root window; each monitor's over its place.
    const int width = screen->width_in_pixels, height = screen->height_in_pixels;
    if (m_monitorPictures.empty())
        pictures.front().place = QRect(0, 0, width, height);
    // A single picture that already has the root's exact size is used as it is, which saves a
    // scaling pass and a second image of the whole screen.
    QImage scaled = pictures.size() == 1 && pictures.front().place == QRect(0, 0, width, height) &&
                            pictures.front().picture.size() == QSize(width, height)
                        ? pictures.front().picture
                        : ComposeRootPicture(QSize(width, height), pictures);
    // Drops the decoded pictures before more memory is taken. It also ends the sharing with
    // `scaled` when that is the picture itself, which would otherwise force a copy in
    // ToServerWords.
    pictures.clear();
    if (scaled.isNull())
        return WallpaperStatus::Failure(
            -ENOMEM, QStringLiteral("No memory for a picture of the root window's size."));
    const ServerRows server = ToServerRows(std::move(scaled), format);
    if (!server.pixels)
        return WallpaperStatus::Failure(
            -ENOMEM, QStringLiteral("No memory for a picture of the root window's size."));

    const xcb_window_t root = screen->root;
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pixmap, root, width, height);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    // In bands that fit one request.
    const qsizetype maxRequest = qsizetype(xcb_get_maximum_request_length(c)) * 4 - 64;
    // At least one row, or the loop below would not advance.
    const int rowsPerBand = std::max<int>(1, static_cast<int>(maxRequest / server.stride));
    for (int y = 0; y < height; y += rowsPerBand) {
        const int rows = std::min(rowsPerBand, height - y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width, rows, 0, y, 0,
                      screen->root_depth, static_cast<uint32_t>(server.stride * rows),
                      reinterpret_cast<const uint8_t*>(server.pixels) + server.stride * y);
    }
    // The context served only the upload; left alone it would be retained along with the pixmap.
    xcb_free_gc(c, gc);

    const xcb_atom_t rootPmap = platform::InternAtom(c, "_XROOTPMAP_ID", false);
    const xcb_atom_t esetroot = platform::InternAtom(c, "ESETROOT_PMAP_ID", false);
    if (rootPmap == XCB_ATOM_NONE || esetroot == XCB_ATOM_NONE)
        return XFailure(QStringLiteral("The X server refused the root pixmap atoms."));

    // Other clients are held off from reading the old ids until the new ones are in place, so
    // another wallpaper setter cannot swap the properties in between and leave a pixmap that
    // nobody frees.
    xcb_grab_server(c);
    // The old ids must be read before the properties are replaced below, as they are the only way
    // to find the previous owner.
    const xcb_pixmap_t oldRoot = PixmapProperty(c, root, rootPmap);
    const xcb_pixmap_t oldEsetroot = PixmapProperty(c, root, esetroot);
    const uint32_t background[] = {pixmap};
    xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXMAP, background);
    // A new background pixmap is not painted until something is cleared. Zero width and height
    // reach to the window's far edges, so this repaints the whole root.
    xcb_clear_area(c, false, root, 0, 0, 0, 0);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, rootPmap, XCB_ATOM_PIXMAP, 32, 1, &pixmap);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, esetroot, XCB_ATOM_PIXMAP, 32, 1, &pixmap);
    // The previous picture's pixmap was kept alive the same way: free it with its owner.
    if (oldRoot != XCB_NONE && oldRoot == oldEsetroot)
        xcb_kill_client(c, oldRoot);
    xcb_ungrab_server(c);
    // From here on closing the connection leaves the pixmap in place, so a failure found later has
    // to undo this mode.
    xcb_set_close_down_mode(c, XCB_CLOSE_DOWN_RETAIN_PERMANENT);

    // A round trip tells whether the server took all of it.
    const auto cookie = xcb_get_input_focus(c);
    xcb_generic_error_t* error = nullptr;
    platform::Reply(xcb_get_input_focus_reply(c, cookie, &error));
    int firstError = error ? platform::Reply(error)->error_code : 0;
    // The requests above have no replies, so their errors arrive in the event queue with
    // response_type 0. The server answers in order, so they are all queued by the time the focus
    // reply is here. The loop empties the queue but keeps only the first error, as later ones
    // often follow from it.
    while (const auto event = platform::Reply(xcb_poll_for_event(c))) {
        if (event->response_type == 0 && firstError == 0)
            firstError = reinterpret_cast<const xcb_generic_error_t*>(event.get())->error_code;
    }
    if (firstError != 0 || xcb_connection_has_error(c)) {
        // Back to the default mode, so that the pixmap of a failed attempt is not left in the
        // server for good.
        xcb_set_close_down_mode(c, XCB_CLOSE_DOWN_DESTROY_ALL);
        return XFailure(QStringLiteral("The X server reported error %1.").arg(firstError));
    }
    // A desktop program's window lies over the root and draws its own wallpaper there.
    const QRect screenArea(0, 0, width, height);
    // This comes after the picture is set and retained: a covering window changes only what is
    // reported, and the root keeps the picture.
    for (const X11DesktopWindow& window : FindX11DesktopWindows(c, root)) {
        if (window.area.intersects(screenArea))
            return WallpaperStatus::CannotTell(
                -EBUSY, QStringLiteral("A desktop window (%1) covers the root window: the root "
                                       "has the picture, but the screen may not show it.")
                            .arg(window.Described()));
    }
    return {};
}

// Without a reachable display or screen the list is empty, not an error text.
QStringList RootWindowWallpaper::DumpState() const {
    int screenNumber = 0;
    ConnectionPtr connection(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return {};
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (screens.data == nullptr)
        return {};
    QStringList lines;
    const xcb_window_t root = screens.data->root;
    for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"}) {
        // An atom that comes back as none gives no pixmap, so a property that was never set simply
        // has no line.
        const xcb_pixmap_t pixmap = PixmapProperty(c, root, platform::InternAtom(c, name, true));
        if (pixmap != XCB_NONE)
            lines << QStringLiteral("%1: 0x%2.").arg(QString::fromLatin1(name)).arg(pixmap, 0, 16);
    }
    lines << QStringLiteral("Root Window: %1x%2, depth %3.")
                 .arg(screens.data->width_in_pixels)
                 .arg(screens.data->height_in_pixels)
                 .arg(screens.data->root_depth);
    for (const X11DesktopWindow& window : FindX11DesktopWindows(c, root))
        lines << QStringLiteral("Desktop Window: %1, %2x%3+%4+%5.")
                     .arg(window.Described())
                     .arg(window.area.width())
                     .arg(window.area.height())
                     .arg(window.area.x())
                     .arg(window.area.y());
    return lines;
}

} // namespace desktop
