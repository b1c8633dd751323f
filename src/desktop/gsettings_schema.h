#pragma once

// GLib first: its headers use names that Qt's keywords would turn into macros. Include this
// header before any Qt header.
#include <gio/gio.h>

#include "desktop/desktop_wallpaper.h"

#include <memory>
#include <optional>

namespace desktop {

struct GSettingsSchemaUnref {
    void operator()(GSettingsSchema* s) const { g_settings_schema_unref(s); }
};
struct GObjectUnref {
    void operator()(gpointer o) const { g_object_unref(o); }
};
using SchemaPtr = std::unique_ptr<GSettingsSchema, GSettingsSchemaUnref>;
using SettingsPtr = std::unique_ptr<GSettings, GObjectUnref>;

// The installed schema `id`, or nothing (never the abort that g_settings_new gives for a
// missing one).
SchemaPtr LookupSchema(const char* id);

// The failure of a step that needs the schema `id`, which is not installed.
WallpaperStatus SchemaNotInstalled(const char* id);

// Why GSettings cannot keep what is written: its memory backend takes every write and keeps
// none, so no desktop would ever see it. Nothing when it can.
std::optional<WallpaperStatus> GSettingsKeepsNothing();

} // namespace desktop
