/*
 * Wraps GSettings schema lookup so that a missing schema comes back as null, and turns the two
 * obstacles to storing a value into failure statuses a caller can return as they are.
 */
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include "desktop/gsettings_schema.h"

#include <cerrno>

namespace desktop {

SchemaPtr LookupSchema(const char* id) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    // Null when the system has no compiled schemas at all.
    if (source == nullptr)
        return nullptr;
    return SchemaPtr(g_settings_schema_source_lookup(source, id, TRUE));
}

WallpaperStatus SchemaNotInstalled(const char* id) {
    return WallpaperStatus::Failure(-ENOENT,
                                    QStringLiteral("The schema %1 is not installed.").arg(id));
}

std::optional<WallpaperStatus> GSettingsKeepsNothing() {
    // This returns a reference of our own, so it is released below, after the type name is read.
    GSettingsBackend* backend = g_settings_backend_get_default();
    const bool memoryOnly =
        backend != nullptr && g_strcmp0(G_OBJECT_TYPE_NAME(backend), "GMemorySettingsBackend") == 0;
    if (backend != nullptr)
        g_object_unref(backend);
    if (!memoryOnly)
        return std::nullopt;
    return WallpaperStatus::Failure(
        -ENOTSUP, QStringLiteral("GSettings keeps its values only in memory (no dconf)."));
}

} // namespace desktop
