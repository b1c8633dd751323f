// Draws the program's icons: the application icon (a globe half in daylight, half in night)
// and the settings window's four page icons, written as
//   <program folder>/general.ico, images.ico, layers.ico, advanced.ico   (32 x 32)
//   <program folder>/vantrel-orbilune.png                                (256 x 256)
//   <icon folder>/hicolor/<n>x<n>/apps/vantrel-orbilune.png              (16 ... 256)
// Usage: make_icons PROGRAM_FOLDER ICON_FOLDER

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Every icon is drawn on a 32 x 32 grid and scaled to the size asked for.
using Drawing = std::function<void(QPainter&)>;

// Scales the painter so that drawings keep to 32-unit coordinates: at size 256 one unit is 8
// pixels, at size 16 half a pixel. Painting uses premultiplied alpha, and the result is converted
// to plain ARGB.
QImage Render(const Drawing& draw, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    draw(painter);
    // Painting must end before the image is read for the conversion.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

const QColor kOutline(40, 48, 64);

// The Earth: a blue disc with land, the right part in night with city lights.
void DrawGlobe(QPainter& p, const QPointF& centre, double radius) {
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    // The bright spot sits up and to the left of the centre. The far rim is about 1.5 radii away
    // from it, so beyond 1.4 the last colour simply continues.
    QRadialGradient ocean(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
    ocean.setColorAt(0, QColor(90, 170, 235));
    ocean.setColorAt(1, QColor(20, 80, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(ocean);
    p.drawPath(disc);

    // Clip, shift and scale hold up to the matching restore, so the caller's coordinates survive.
    p.save();
    p.setClipPath(disc);
    p.translate(centre);
    // From here the disc has radius 13 about the origin, whatever `radius` is: 14.5 gives a scale
    // of about 1.12, 6 gives about 0.46.
    p.scale(radius / 13.0, radius / 13.0);
    // Land, on a 26-unit disc around the centre.
    p.setBrush(QColor(70, 150, 70));
    QPainterPath land;
    // Two closed outlines in one path; each ends where its moveTo began.
    land.moveTo(-9, -8);
    land.cubicTo(-4, -12, 2, -10, 1, -5);
    land.cubicTo(0, -1, -4, 0, -3, 4);
    land.cubicTo(-2, 8, -6, 10, -8, 6);
    land.cubicTo(-11, 2, -13, -4, -9, -8);
    land.moveTo(4, 2);
    land.cubicTo(8, 0, 11, 3, 9, 7);
    land.cubicTo(7, 11, 3, 9, 4, 2);
    p.drawPath(land);
    // Night over the right part, its edge a little curved like the terminator.
    QPainterPath night;
    // Reaches past the disc, to 14 up and down and 16 to the right, and leaves the trimming to the
    // clip. The fill is slightly transparent, so land still shows through.
    night.moveTo(2, -14);
    night.cubicTo(6, -6, 6, 6, 2, 14);
    night.lineTo(16, 14);
    night.lineTo(16, -14);
    night.closeSubpath();
    p.setBrush(QColor(8, 14, 40, 215));
    p.drawPath(night);
    // Drawn after the night, which would otherwise dim the lights.
    p.setBrush(QColor(255, 214, 90));
    for (const QPointF& light : {QPointF(6.5, 3), QPointF(8, 5.5), QPointF(5.5, 6.5),
                                 QPointF(9.5, 2.5), QPointF(7, -4), QPointF(9, -6)})
        p.drawEllipse(light, 0.8, 0.8);
    p.restore();

    // The outline comes after the restore, since the clip would cut away the outer half of its
    // stroke. Its width follows the radius, so a small globe gets a thin line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, radius / 13.0));
    p.drawPath(disc);
}

void DrawApplication(QPainter& p) {
    DrawGlobe(p, QPointF(16, 16), 14.5);
}

// General: a monitor showing the globe.
void DrawGeneral(QPainter& p) {
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(QColor(70, 76, 90));
    p.drawRoundedRect(QRectF(2.5, 4.5, 27, 19), 2, 2);
    p.setBrush(QColor(18, 24, 44));
    p.drawRect(QRectF(4.5, 6.5, 23, 15));
    // (16, 14) is the middle of the screen, and radius 6 leaves 1.5 units above and below.
    DrawGlobe(p, QPointF(16, 14), 6);
    // DrawGlobe leaves its own pen and an empty brush behind, so both are set again for the stand.
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(QColor(120, 126, 140));
    QPainterPath stand;
    stand.moveTo(13, 23.5);
    stand.lineTo(19, 23.5);
    stand.lineTo(21, 28);
    stand.lineTo(11, 28);
    stand.closeSubpath();
    p.drawPath(stand);
}

// Images: a framed picture of a landscape under the sun.
void DrawImages(QPainter& p) {
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(QColor(245, 240, 225));
    p.drawRect(QRectF(2.5, 5.5, 27, 21));
    // Spans x 5 to 27 and y 8 to 24; the hills below use these same edges to fill the picture down
    // to its frame.
    const QRectF inside(5, 8, 22, 16);
    QLinearGradient sky(inside.topLeft(), inside.bottomLeft());
    sky.setColorAt(0, QColor(110, 180, 240));
    sky.setColorAt(1, QColor(200, 230, 250));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(inside);
    p.setBrush(QColor(255, 200, 40));
    p.drawEllipse(QPointF(21.5, 12.5), 2.5, 2.5);
    p.setBrush(QColor(60, 140, 70));
    QPainterPath hills;
    hills.moveTo(5, 24);
    hills.lineTo(5, 19);
    hills.lineTo(11, 13);
    hills.lineTo(16, 18);
    hills.lineTo(19, 16);
    hills.lineTo(27, 22);
    hills.lineTo(27, 24);
    hills.closeSubpath();
    p.drawPath(hills);
}

// Layers: three sheets stacked, seen from above at a slant.
void DrawLayers(QPainter& p) {
    const QColor colours[] = {QColor(60, 130, 200), QColor(80, 170, 90), QColor(240, 170, 50)};
    for (int i = 0; i < 3; ++i) {
        // The centres lie at y 20, 14 and 8, so the lowest sheet is drawn first and each later one
        // partly covers the one before. Together they reach from y 2 to 26.
        const double y = 20 - i * 6.0;
        QPainterPath sheet;
        sheet.moveTo(16, y - 6);
        sheet.lineTo(29, y);
        sheet.lineTo(16, y + 6);
        sheet.lineTo(3, y);
        sheet.closeSubpath();
        p.setPen(QPen(kOutline, 1.2));
        p.setBrush(colours[i]);
        p.drawPath(sheet);
    }
}

// Advanced: a gear.
void DrawAdvanced(QPainter& p) {
    const QPointF centre(16, 16);
    constexpr int kTeeth = 8;
    QPainterPath gear;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // Four points make a tooth, 32 in all, 11.25 degrees apart. The half step centres the
        // first tooth on angle 0: points 0 and 1 lie at -5.625 and +5.625 degrees on the outer
        // radius, points 2 and 3 on the inner one.
        const double angle = (i - 0.5) * M_PI / (kTeeth * 2);
        const double radius = (i % 4 == 0 || i % 4 == 1) ? 14.0 : 10.5;
        const QPointF point = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    gear.addEllipse(centre, 4.5, 4.5);
    // With this rule the circle inside the gear's outline is left unfilled, as the hole for the
    // axle.
    gear.setFillRule(Qt::OddEvenFill);
    QRadialGradient metal(centre - QPointF(4, 4), 18);
    metal.setColorAt(0, QColor(200, 206, 216));
    metal.setColorAt(1, QColor(110, 118, 132));
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(metal);
    p.drawPath(gear);
}

// The format is named by the caller, not taken from the file name. A failure is reported here and
// returned, so main can go on with the remaining icons.
bool Save(const QImage& image, const QString& path, const char* format) {
    QImageWriter writer(path, format);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "make_icons: cannot write %s: %s\n", qUtf8Printable(path),
                 qUtf8Printable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is made, which picks its platform then; the tool
    // needs no display this way.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: make_icons PROGRAM_FOLDER ICON_FOLDER\n", stderr);
        return 2;
    }
    const QString programFolder = QString::fromLocal8Bit(argv[1]);
    const QString iconFolder = QString::fromLocal8Bit(argv[2]);
    bool ok = QDir().mkpath(programFolder);

    const struct {
        const char* file;
        Drawing draw;
    } pages[] = {{"general.ico", DrawGeneral},
                 {"images.ico", DrawImages},
                 {"layers.ico", DrawLayers},
                 {"advanced.ico", DrawAdvanced}};
    // Save stands to the left of && so that it runs even after an earlier failure; with `ok`
    // first, one failed file would skip all later ones.
    for (const auto& page : pages)
        ok = Save(Render(page.draw, 32), programFolder + u'/' + QLatin1String(page.file), "ico") &&
             ok;

    ok = Save(Render(DrawApplication, 256), programFolder + QStringLiteral("/vantrel-orbilune.png"),
              "png") &&
         ok;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // One arg() fills both %1 places: size 16 gives hicolor/16x16/apps.
        const QString folder = iconFolder + QStringLiteral("/hicolor/%1x%1/apps").arg(size);
        ok = QDir().mkpath(folder) && ok;
        ok = Save(Render(DrawApplication, size), folder + QStringLiteral("/vantrel-orbilune.png"),
                  "png") &&
             ok;
    }
    // 1 means that some folder or file could not be written, while 2 above stands for wrong
    // arguments.
    return ok ? 0 : 1;
}
