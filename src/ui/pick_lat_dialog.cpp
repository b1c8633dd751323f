#include "ui/pick_lat_dialog.h"

#include "platform/c_number.h"
#include "settings/vo_settings.h"
#include "ui/dialog_builder.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kMapId = 1047;

constexpr DialogControl kControls[] = {
    {kOkId, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "OK"), 315, 7, 50, 14,
     ControlStyle::DefaultButton},
    {kCancelId, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "Cancel"), 315, 24, 50,
     14},
    {kMapId, ControlKind::BlackFrame, "", 7, 7, 300, 150},
};

constexpr DialogTemplate kTemplate{
    150,
    QT_TRANSLATE_NOOP("DialogTemplate", "Vantrel Orbilune - Pick Longitude"),
    372,
    164,
    "MS Shell Dlg",
    8,
    kControls};

constexpr double kDegreesAcross = 360.0;
constexpr float kEastEnd = 180.0f;
constexpr float kWestEnd = -180.0f;
constexpr int kCaptionDecimals = 2;
// How far the marker's line keeps from the map's left and right edge pixels.
constexpr int kMarkerInset = 2;
// The marker: a translucent red line edged on both sides in translucent black.
constexpr QRgb kMarkerLine = 0x9BFF0000;
constexpr QRgb kMarkerEdge = 0x9B000000;

QString BaseCaption() {
    return TemplateText(kTemplate.caption);
}

} // namespace

const DialogTemplate& CPickLatDialog::DialogTemplateOf() {
    return kTemplate;
}

CPickLatDialog::CPickLatDialog(QWidget* parent) : QDialog(parent) {
    BuildTemplateDialog(this, kTemplate);
    // The caption follows the mouse whether a button is held or not.
    setMouseTracking(true);

    m_pMapFrame = FindControl(this, kMapId);
    // The map takes no mouse input: moves and clicks over it reach the dialog, in the
    // dialog's coordinates.
    m_pMapFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pMapFrame->installEventFilter(this);
    // From the keyboard: the map takes the focus first, the arrows move the marker by a
    // degree, Page Up and Page Down by 15, Enter picks.
    m_pMapFrame->setFocusPolicy(Qt::StrongFocus);
    m_pMapFrame->setAccessibleName(tr("World map"));
    m_pMapFrame->setAccessibleDescription(
        tr("Left and Right move the line by one degree, Page Up and Page Down by 15 degrees; "
           "Enter picks"));
    setTabOrder(m_pMapFrame, FindControl(this, kOkId));
    setTabOrder(FindControl(this, kOkId), FindControl(this, kCancelId));

    if (auto* ok = FindControl<QPushButton>(this, kOkId))
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    if (auto* cancel = FindControl<QPushButton>(this, kCancelId))
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CPickLatDialog::MarkerColumn(double longitude, const QRect& client) {
    const double offset = double(client.width()) / kDegreesAcross * (longitude - kWestEnd);
    // Qt's right() is the last pixel of the rectangle, so both edges keep the same inset.
    const int lowest = kMarkerInset;
    const int highest = client.right() - client.left() - kMarkerInset;
    if (!(offset >= lowest)) // also a longitude that is not a number
        return client.left() + lowest;
    if (offset > highest)
        return client.left() + highest;
    return client.left() + int(offset); // truncated toward zero
}

void CPickLatDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog coming back from being minimised still holds its map.
    if (event->spontaneous())
        return;
    m_fHoverLongitude = m_fLongitude;
    m_pMapFrame->setFocus(Qt::OtherFocusReason);
    LoadMap();
}

void CPickLatDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        m_pMapCache.reset();
        m_map = QImage();
    }
}

void CPickLatDialog::LoadMap() {
    QString path;
    if (m_pSettings)
        m_pSettings->GetImg(path);
    // Decoded straight to the map's size: a full-size world map would take far longer.
    const QSize logical = m_pMapFrame->size();
    const qreal scale = m_pMapFrame->devicePixelRatioF();
    const QSize pixels(int(std::lround(logical.width() * scale)),
                       int(std::lround(logical.height() * scale)));
    m_map = QImage();
    m_bMapFailed = 0;
    m_pMapCache = std::make_unique<CPreviewCache>();
    if (m_mapDecoder)
        m_pMapCache->SetDecoder(m_mapDecoder);
    connect(m_pMapCache.get(), &CPreviewCache::imageReady, this, &CPickLatDialog::OnMapDecoded);
    m_pMapCache->Request(path, pixels);
}

void CPickLatDialog::OnMapDecoded() {
    m_map = m_pMapCache->Image();
    m_bMapFailed = m_map.isNull() ? 1 : 0;
    m_pMapFrame->update();
}

float CPickLatDialog::LongitudeAtColumn(int offset, int width) {
    if (width <= 0)
        return kWestEnd;
    // 360 * offset / W rather than (360 / W) * offset: the same value, but exact where it
    // should be: the middle of an even width is 0, not a hair beside it.
    const double longitude = kDegreesAcross * double(offset) / double(width) + double(kWestEnd);
    return std::clamp(float(longitude), kWestEnd, kEastEnd);
}

void CPickLatDialog::TrackMouse(int x) {
    const QRect map = m_pMapFrame->geometry();
    m_fHoverLongitude = LongitudeAtColumn(x - map.left(), map.width());
    setWindowTitle(QStringLiteral("%1 (%2)").arg(
        BaseCaption(), platform::FormatFixed(m_fHoverLongitude, kCaptionDecimals)));
}

void CPickLatDialog::mouseMoveEvent(QMouseEvent* event) {
    TrackMouse(event->position().toPoint().x());
    QDialog::mouseMoveEvent(event);
}

void CPickLatDialog::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The same longitude as the move that brought the mouse here.
    TrackMouse(at.x());
    // Strictly inside: a click on the black line itself picks nothing.
    const QRect map = m_pMapFrame->geometry();
    const bool inside =
        map.left() < at.x() && at.x() < map.right() && map.top() < at.y() && at.y() < map.bottom();
    if (event->button() == Qt::LeftButton && inside) {
        m_fLongitude = m_fHoverLongitude;
        m_pMapFrame->update();
    }
    QDialog::mousePressEvent(event);
}

bool CPickLatDialog::MoveMarkerByKey(int key) {
    double step = 0;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        step = 1;
        break;
    case Qt::Key_PageDown:
        step = -15;
        break;
    case Qt::Key_PageUp:
        step = 15;
        break;
    default:
        return false;
    }
    m_fLongitude = std::clamp(float(std::round(m_fLongitude) + step), kWestEnd, kEastEnd);
    m_fHoverLongitude = m_fLongitude;
    setWindowTitle(QStringLiteral("%1 (%2)").arg(
        BaseCaption(), platform::FormatFixed(m_fLongitude, kCaptionDecimals)));
    m_pMapFrame->setAccessibleDescription(
        tr("Longitude %1").arg(platform::FormatFixed(m_fLongitude, kCaptionDecimals)));
    m_pMapFrame->update();
    return true;
}

bool CPickLatDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pMapFrame && event->type() == QEvent::Paint) {
        QPainter painter(m_pMapFrame);
        PaintMap(painter, m_pMapFrame->rect());
        if (m_pMapFrame->hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(m_pMapFrame);
            option.rect = m_pMapFrame->rect().adjusted(2, 2, -2, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, m_pMapFrame);
        }
    }
    if (watched == m_pMapFrame && event->type() == QEvent::KeyPress &&
        MoveMarkerByKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    if (watched == m_pMapFrame &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_pMapFrame->update();
    // The control paints its black line afterwards, over the map's edge pixels.
    return QDialog::eventFilter(watched, event);
}

void CPickLatDialog::PaintMap(QPainter& painter, const QRect& client) const {
    if (m_bMapFailed == 0 && !m_map.isNull())
        painter.drawImage(QRectF(client), m_map);
    // The marker shows the longitude OK hands back, never the one under the mouse.
    const int x = MarkerColumn(m_fLongitude, client);
    painter.setPen(QPen(QColor::fromRgba(kMarkerLine), 1.0));
    painter.drawLine(x, client.top(), x, client.bottom());
    painter.setPen(QPen(QColor::fromRgba(kMarkerEdge), 1.0));
    painter.drawLine(x - 1, client.top(), x - 1, client.bottom());
    painter.drawLine(x + 1, client.top(), x + 1, client.bottom());
}
