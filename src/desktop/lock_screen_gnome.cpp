// GLib first: its headers use names that Qt's keywords would turn into macros.
#include <gio/gio.h>

#include "desktop/lock_screen_gnome.h"

#include "desktop/gsettings_schema.h"
#include "desktop/wallpaper_gsettings.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <optional>

namespace desktop {
namespace {

constexpr const char* kSchema = "org.gnome.desktop.screensaver";
constexpr const char* kPictureKey = "picture-uri";
constexpr const char* kOptionsKey = "picture-options";
constexpr const char* kStretched = "stretched";

// The schema and a settings object for it; empty when the schema is not installed (never the
// abort that g_settings_new gives for a missing one).
class Store {
public:
    Store() : m_schema(LookupSchema(kSchema)) {
        if (m_schema)
            m_settings.reset(g_settings_new_full(m_schema.get(), nullptr, nullptr));
    }

    // Why nothing can be written: no schema, or the memory backend that keeps nothing.
    std::optional<WallpaperStatus> Unusable() const {
        if (!m_settings)
            return SchemaNotInstalled(kSchema);
        return GSettingsKeepsNothing();
    }

    bool HasKey(const char* key) const {
        return m_schema && g_settings_schema_has_key(m_schema.get(), key);
    }

    QString Value(const char* key) const {
        if (!HasKey(key))
            return QString();
        gchar* value = g_settings_get_string(m_settings.get(), key);
        QString text = QString::fromUtf8(value);
        g_free(value);
        return text;
    }

    // The user's own value; nothing when the key is at its default.
    std::optional<QString> UserValue(const char* key) const {
        if (!HasKey(key))
            return std::nullopt;
        GVariant* value = g_settings_get_user_value(m_settings.get(), key);
        if (value == nullptr)
            return std::nullopt;
        std::optional<QString> text;
        if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
            text = QString::fromUtf8(g_variant_get_string(value, nullptr));
        g_variant_unref(value);
        return text;
    }

    // Writes every change in one go (a value of nothing resets the key), or none of them.
    WallpaperStatus
    Write(const std::vector<std::pair<const char*, std::optional<QString>>>& changes) {
        if (const std::optional<WallpaperStatus> unusable = Unusable())
            return *unusable;
        g_settings_delay(m_settings.get());
        QStringList refused;
        for (const auto& [key, value] : changes) {
            if (!HasKey(key))
                continue;
            // A delayed write of a locked key is taken and then dropped when applied: ask first.
            if (!g_settings_is_writable(m_settings.get(), key)) {
                refused << QString::fromUtf8(key);
                continue;
            }
            if (!value)
                g_settings_reset(m_settings.get(), key);
            else if (!g_settings_set_string(m_settings.get(), key, value->toUtf8().constData()))
                refused << QString::fromUtf8(key);
        }
        if (!refused.isEmpty()) {
            g_settings_revert(m_settings.get());
            return WallpaperStatus::Failure(
                -EACCES,
                QStringLiteral("GSettings refused %1 (locked down?).").arg(refused.join(u", ")));
        }
        g_settings_apply(m_settings.get());
        g_settings_sync();
        return {};
    }

private:
    SchemaPtr m_schema;
    SettingsPtr m_settings;
};

} // namespace

QString GnomeLockScreen::Name() const {
    return QStringLiteral("GSettings %1").arg(QString::fromUtf8(kSchema));
}

QString GnomeLockScreen::Saved() const {
    const Store store;
    if (store.Unusable())
        return QString();
    QJsonObject saved;
    for (const char* key : {kPictureKey, kOptionsKey}) {
        const std::optional<QString> value = store.UserValue(key);
        saved.insert(QString::fromUtf8(key), value ? QJsonValue(*value) : QJsonValue());
    }
    return QString::fromUtf8(QJsonDocument(saved).toJson(QJsonDocument::Compact));
}

bool GnomeLockScreen::Shows(const QString& imagePath) const {
    const QString uri = GSettingsPictureValue(imagePath, true);
    return !uri.isEmpty() && Store().Value(kPictureKey) == uri;
}

WallpaperStatus GnomeLockScreen::Show(const QString& imagePath) {
    const QString uri = GSettingsPictureValue(imagePath, true);
    if (imagePath.isEmpty() || uri.isEmpty())
        return WallpaperStatus::Failure(-EINVAL,
                                        QStringLiteral("The picture's path cannot be a file URI."));
    return Store().Write({{kPictureKey, uri}, {kOptionsKey, QString::fromUtf8(kStretched)}});
}

WallpaperStatus GnomeLockScreen::Restore(const QString& saved) {
    QJsonObject values;
    if (WallpaperStatus status = ReadSavedLockScreen(saved, &values); !status.Ok())
        return status;
    // A key not saved (or nothing saved at all) goes back to its default.
    std::vector<std::pair<const char*, std::optional<QString>>> changes;
    for (const char* key : {kPictureKey, kOptionsKey}) {
        const QJsonValue value = values.value(QString::fromUtf8(key));
        changes.push_back(
            {key, value.isString() ? std::optional<QString>(value.toString()) : std::nullopt});
    }
    return Store().Write(changes);
}

std::unique_ptr<LockScreenPicture> CreateGnomeLockScreen() {
    return std::make_unique<GnomeLockScreen>();
}

} // namespace desktop
