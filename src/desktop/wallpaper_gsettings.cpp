// GLib first: its headers use names that Qt's keywords would turn into macros.
#include <gio/gio.h>

#include "desktop/wallpaper_gsettings.h"

#include "desktop/gsettings_schema.h"
#include "desktop/lock_screen_gnome.h"
#include "desktop/mutter_outputs.h"
#include "platform/file_name.h"

#include <QFile>

#include <cerrno>
#include <memory>

namespace desktop {
namespace {

constexpr const char* kOptionsKey = "picture-options";
constexpr const char* kStretched = "stretched";
constexpr const char* kSpanned = "spanned";

// Gives back the reference that g_settings_schema_get_key hands to its caller.
struct KeyUnref {
    void operator()(GSettingsSchemaKey* k) const { g_settings_schema_key_unref(k); }
};
using KeyPtr = std::unique_ptr<GSettingsSchemaKey, KeyUnref>;

// GLib ends the process when a GSettings object is asked for a key its schema lacks, so
// ApplyChanges and DumpState ask here before they touch a picture key.
bool HasKey(GSettingsSchema* schema, const QString& key) {
    return g_settings_schema_has_key(schema, key.toUtf8().constData());
}

// A string is returned bare, because g_variant_print would put quotes around it; other types are
// printed without type marks, so a boolean reads as true. The caller keeps its reference to the
// value.
QString ValueText(GVariant* value) {
    if (value == nullptr)
        return QString();
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
        return QString::fromUtf8(g_variant_get_string(value, nullptr));
    gchar* printed = g_variant_print(value, FALSE);
    QString text = QString::fromUtf8(printed);
    g_free(printed);
    return text;
}

} // namespace

// ApplyChanges writes the same picture to both keys, so the light and the dark style show the same
// one. A schema without the second key is still served through the first.
GSettingsWallpaper::Keys GSettingsWallpaper::Gnome() {
    return {"org.gnome.desktop.background",
            {QStringLiteral("picture-uri"), QStringLiteral("picture-uri-dark")},
            true};
}

GSettingsWallpaper::Keys GSettingsWallpaper::Cinnamon() {
    return {"org.cinnamon.desktop.background", {QStringLiteral("picture-uri")}, true};
}

GSettingsWallpaper::Keys GSettingsWallpaper::Mate() {
    return {"org.mate.background", {QStringLiteral("picture-filename")}, false};
}

QString GSettingsPictureValue(const QString& path, bool asUri) {
    if (!asUri)
        return path;
    const QByteArray fileName = platform::FileNameBytes(path);
    gchar* uri = g_filename_to_uri(fileName.constData(), nullptr, nullptr);
    if (uri == nullptr)
        return QString();
    QString text = QString::fromUtf8(uri);
    g_free(uri);
    return text;
}

QString GSettingsWallpaper::Name() const {
    return QStringLiteral("GSettings %1").arg(QString::fromUtf8(m_keys.schema));
}

// Writes no setting: it remembers the option in m_option and checks that the installed schema
// would take it. ApplyChanges does the writing, and without this call it uses the default
// "stretched".
WallpaperStatus GSettingsWallpaper::SetWallpaperOptions(WallpaperStyle style) {
    // Each style other than Span becomes "stretched".
    m_option = style == WallpaperStyle::Span ? kSpanned : kStretched;
    const SchemaPtr schema = LookupSchema(m_keys.schema);
    if (!schema)
        return SchemaNotInstalled(m_keys.schema);
    if (!g_settings_schema_has_key(schema.get(), kOptionsKey))
        return WallpaperStatus::Failure(
            -ENOENT,
            QStringLiteral("The schema %1 has no key %2.").arg(m_keys.schema, kOptionsKey));
    const KeyPtr key(g_settings_schema_get_key(schema.get(), kOptionsKey));
    // A new GVariant has a floating reference; sinking it makes it ours, so that the unref below
    // frees it.
    GVariant* option = g_variant_ref_sink(g_variant_new_string(m_option));
    // The type is compared first because the range check expects a value of the key's own type.
    const bool inRange =
        g_variant_is_of_type(option, g_settings_schema_key_get_value_type(key.get())) &&
        g_settings_schema_key_range_check(key.get(), option);
    g_variant_unref(option);
    if (!inRange)
        return WallpaperStatus::Failure(
            -EINVAL, QStringLiteral("%1 does not accept \"%2\".").arg(kOptionsKey, m_option));
    return {};
}

// Writes all keys or none: the writes are gathered in a delayed settings object, then either
// reverted when something is missing or refused, or applied together.
WallpaperStatus GSettingsWallpaper::ApplyChanges() {
    const SchemaPtr schema = LookupSchema(m_keys.schema);
    if (!schema)
        return SchemaNotInstalled(m_keys.schema);
    if (m_imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    if (const std::optional<WallpaperStatus> keepsNothing = GSettingsKeepsNothing())
        return *keepsNothing;

    const QByteArray picture = GSettingsPictureValue(m_imagePath, m_keys.asUri).toUtf8();
    if (picture.isEmpty())
        return WallpaperStatus::Failure(-EINVAL,
                                        QStringLiteral("The picture's path cannot be a file URI."));

    // The schema was looked up beforehand because g_settings_new ends the process when a schema is
    // not installed. The two nulls choose the default backend and the schema's own path.
    const SettingsPtr settings(g_settings_new_full(schema.get(), nullptr, nullptr));
    // Every key lands in one change, so the desktop reloads once.
    g_settings_delay(settings.get());
    QStringList refused;
    bool anyPicture = false;
    for (const QString& key : m_keys.pictureKeys) {
        if (!HasKey(schema.get(), key))
            continue;
        anyPicture = true;
        // A delayed write of a locked key is taken and then dropped when applied: ask first.
        if (!g_settings_is_writable(settings.get(), key.toUtf8().constData()) ||
            !g_settings_set_string(settings.get(), key.toUtf8().constData(), picture.constData()))
            refused << key;
    }
    // A schema without the options key is no error here, but one that refuses the write fails the
    // whole step.
    if (g_settings_schema_has_key(schema.get(), kOptionsKey) &&
        (!g_settings_is_writable(settings.get(), kOptionsKey) ||
         !g_settings_set_string(settings.get(), kOptionsKey, m_option)))
        refused << QString::fromUtf8(kOptionsKey);
    // Tested before the refusals, because the options key alone may have been written by now, and
    // that must not be applied without a picture.
    if (!anyPicture) {
        g_settings_revert(settings.get());
        return WallpaperStatus::Failure(
            -ENOENT, QStringLiteral("The schema %1 has no picture key.").arg(m_keys.schema));
    }
    // One refused key drops the writes that were accepted too, so the desktop does not end up with
    // only part of the change.
    if (!refused.isEmpty()) {
        g_settings_revert(settings.get());
        return WallpaperStatus::Failure(
            -EACCES,
            QStringLiteral("GSettings refused %1 (locked down?).").arg(refused.join(u", ")));
    }
    g_settings_apply(settings.get());
    // Applied writes may still be on their way to the settings store; this waits for them, so that
    // they are not lost if the process ends soon after.
    g_settings_sync();
    return {};
}

QStringList GSettingsWallpaper::DumpState() const {
    const SchemaPtr schema = LookupSchema(m_keys.schema);
    if (!schema)
        return {QStringLiteral("Schema: %1 is not installed.").arg(m_keys.schema)};
    const SettingsPtr settings(g_settings_new_full(schema.get(), nullptr, nullptr));
    // A copy, so that adding the options key leaves m_keys as it is.
    QStringList keys = m_keys.pictureKeys;
    keys << QString::fromUtf8(kOptionsKey);
    QStringList lines;
    for (const QString& key : keys) {
        if (!HasKey(schema.get(), key))
            continue;
        // The value comes with a reference of its own, which is given back once its text is made.
        GVariant* value = g_settings_get_value(settings.get(), key.toUtf8().constData());
        lines << QStringLiteral("%1: %2.").arg(key, ValueText(value));
        g_variant_unref(value);
    }
    return lines;
}

// Built as a variable, not returned at once, so that the question for Mutter's outputs can be
// added. Cinnamon and MATE set neither that nor a lock screen.
DesktopWay GnomeWay() {
    DesktopWay way{
        QStringLiteral("GNOME"),
        {QStringLiteral("gnome"), QStringLiteral("gnome-xorg"), QStringLiteral("gnome-wayland"),
         QStringLiteral("gnome-classic"), QStringLiteral("gnome-flashback"),
         QStringLiteral("unity"), QStringLiteral("budgie"), QStringLiteral("budgie-desktop"),
         QStringLiteral("ubuntu"), QStringLiteral("ubuntu-xorg"), QStringLiteral("ubuntu-wayland"),
         QStringLiteral("pantheon"), QStringLiteral("pop")},
        {},
        [](const DesktopSession&) {
            // Each call makes a new object, so an option remembered by an earlier one does not
            // carry over.
            return std::make_unique<GSettingsWallpaper>(GSettingsWallpaper::Gnome());
        },
        CreateGnomeLockScreen};
    way.outputs = [](const DesktopSession&) { return AskMutterOutputs(); };
    return way;
}

DesktopWay CinnamonWay() {
    return {
        QStringLiteral("Cinnamon"),
        {QStringLiteral("x-cinnamon"), QStringLiteral("cinnamon"), QStringLiteral("cinnamon2d")},
        {},
        [](const DesktopSession&) {
            return std::make_unique<GSettingsWallpaper>(GSettingsWallpaper::Cinnamon());
        }};
}

DesktopWay MateWay() {
    return {QStringLiteral("MATE"), {QStringLiteral("mate")}, {}, [](const DesktopSession&) {
                return std::make_unique<GSettingsWallpaper>(GSettingsWallpaper::Mate());
            }};
}

} // namespace desktop
