#include "platform/system/GnomeShortcutSource.h"

#include "platform/system/KeyTranslation.h"

#include <QRegularExpression>

#include <gio/gio.h>
#include <memory>
#include <xkbcommon/xkbcommon.h>

namespace platform {

namespace {

const QString kMediaKeysSchema = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
const QString kCustomKeyBindingSchema
    = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding");
const char *const kCustomKeyBindingsKey = "custom-keybindings";
const char *const kBindingKey = "binding";

struct GObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct SchemaUnref
{
    void operator()(GSettingsSchema *schema) const { g_settings_schema_unref(schema); }
};
struct VariantUnref
{
    void operator()(GVariant *variant) const { g_variant_unref(variant); }
};
struct StrvFree
{
    void operator()(gchar **strings) const { g_strfreev(strings); }
};
using SettingsPtr = std::unique_ptr<GSettings, GObjectUnref>;
using SchemaPtr = std::unique_ptr<GSettingsSchema, SchemaUnref>;
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;
using StrvPtr = std::unique_ptr<gchar *, StrvFree>;

// The schema of that id; nothing when it is not installed, or when it is
// relocatable and should not be (GSettings aborts on a schema used with the
// wrong kind of path).
SchemaPtr lookupSchema(const QString &id, bool relocatable)
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    SchemaPtr schema(g_settings_schema_source_lookup(source, id.toUtf8().constData(), TRUE));
    if (schema && (g_settings_schema_get_path(schema.get()) == nullptr) != relocatable)
        return nullptr;
    return schema;
}

// A path GSettings accepts: starts and ends with a slash, no empty parts.
bool isSettingsPath(const QString &path)
{
    static const QRegularExpression form(QStringLiteral("^/([A-Za-z0-9_.-]+/)+$"));
    return form.match(path).hasMatch();
}

// The X11 modifier bit of one GNOME modifier name; nothing for a modifier
// that hot keys cannot hold (Hyper, Meta, Mod2, Mod3, Mod5).
std::optional<quint16> x11ModifierBit(const QString &name)
{
    const QString lower = name.toLower();
    if (lower == u"shift")
        return KeyTranslation::kX11ShiftMask;
    if (lower == u"control" || lower == u"ctrl" || lower == u"primary")
        return KeyTranslation::kX11ControlMask;
    if (lower == u"alt" || lower == u"mod1")
        return KeyTranslation::kX11Mod1Mask;
    if (lower == u"super" || lower == u"mod4")
        return KeyTranslation::kX11Mod4Mask;
    return std::nullopt;
}

std::optional<quint32> keysymForName(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    xkb_keysym_t keysym = xkb_keysym_from_name(utf8.constData(), XKB_KEYSYM_NO_FLAGS);
    if (keysym == XKB_KEY_NoSymbol)
        keysym = xkb_keysym_from_name(utf8.constData(), XKB_KEYSYM_CASE_INSENSITIVE);
    if (keysym == XKB_KEY_NoSymbol)
        return std::nullopt;
    return keysym;
}

std::optional<StoredKeyCombination> combinationForAccelerator(const QString &accelerator)
{
    static const QRegularExpression form(QStringLiteral(R"(^((?:<[A-Za-z0-9]+>)*)([^<>]+)$)"));
    static const QRegularExpression modifierName(QStringLiteral("<([A-Za-z0-9]+)>"));
    const QRegularExpressionMatch match = form.match(accelerator.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    quint16 x11Modifiers = 0;
    for (const QRegularExpressionMatch &modifier : modifierName.globalMatch(match.captured(1))) {
        const std::optional<quint16> bit = x11ModifierBit(modifier.captured(1));
        if (!bit)
            return std::nullopt;
        x11Modifiers |= *bit;
    }
    const std::optional<quint32> keysym = keysymForName(match.captured(2));
    const std::optional<int> keyCode = keysym ? KeyTranslation::keyCodeForKeysym(*keysym) : std::nullopt;
    if (!keyCode)
        return std::nullopt;
    return StoredKeyCombination { *keyCode, KeyTranslation::modifierMaskForX11Modifiers(x11Modifiers) };
}

// The strings of one key: a string-list or a string value, else none.
QStringList stringsOf(GSettings *settings, const char *key)
{
    const VariantPtr value(g_settings_get_value(settings, key));
    if (g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING))
        return { QString::fromUtf8(g_variant_get_string(value.get(), nullptr)) };
    QStringList accelerators;
    if (g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING_ARRAY)) {
        gsize count = 0;
        const std::unique_ptr<const gchar *, decltype(&g_free)> strings(
            g_variant_get_strv(value.get(), &count), &g_free);
        for (gsize i = 0; i < count; ++i)
            accelerators.append(QString::fromUtf8(strings.get()[i]));
    }
    return accelerators;
}

void appendShortcuts(QList<DesktopShortcut> &shortcuts, const QString &name, const QStringList &accelerators)
{
    for (const QString &accelerator : accelerators) {
        if (const auto combination = combinationForAccelerator(accelerator))
            shortcuts.append({ name, *combination });
    }
}

void appendSchemaShortcuts(QList<DesktopShortcut> &shortcuts, const QString &schemaId, GSettingsSchema *schema)
{
    const SettingsPtr settings(g_settings_new_full(schema, nullptr, nullptr));
    const StrvPtr keys(g_settings_schema_list_keys(schema));
    for (gchar **key = keys.get(); *key; ++key)
        appendShortcuts(shortcuts, schemaId + u'/' + QString::fromUtf8(*key), stringsOf(settings.get(), *key));
}

// The user's own shortcuts: the media keys list the paths of their settings.
void appendCustomShortcuts(QList<DesktopShortcut> &shortcuts, GSettingsSchema *mediaKeys)
{
    const SchemaPtr custom = lookupSchema(kCustomKeyBindingSchema, true);
    if (!custom || !g_settings_schema_has_key(mediaKeys, kCustomKeyBindingsKey))
        return;
    const SettingsPtr settings(g_settings_new_full(mediaKeys, nullptr, nullptr));
    for (const QString &path : stringsOf(settings.get(), kCustomKeyBindingsKey)) {
        if (!isSettingsPath(path))
            continue;
        const SettingsPtr binding(g_settings_new_full(custom.get(), nullptr, path.toUtf8().constData()));
        appendShortcuts(shortcuts, kCustomKeyBindingSchema + u':' + path, stringsOf(binding.get(), kBindingKey));
    }
}

} // namespace

const QStringList &GnomeShortcutSource::keyBindingSchemas()
{
    static const QStringList schemas = { QStringLiteral("org.gnome.desktop.wm.keybindings"),
                                         QStringLiteral("org.gnome.shell.keybindings"), QStringLiteral("org.gnome.mutter.keybindings"),
                                         QStringLiteral("org.gnome.mutter.wayland.keybindings"), kMediaKeysSchema };
    return schemas;
}

QString GnomeShortcutSource::name() const
{
    return QStringLiteral("GNOME key bindings");
}

Result<QList<DesktopShortcut>> GnomeShortcutSource::readShortcuts() const
{
    QList<DesktopShortcut> shortcuts;
    bool anySchema = false;
    for (const QString &schemaId : keyBindingSchemas()) {
        const SchemaPtr schema = lookupSchema(schemaId, false);
        if (!schema)
            continue;
        anySchema = true;
        appendSchemaShortcuts(shortcuts, schemaId, schema.get());
        if (schemaId == kMediaKeysSchema)
            appendCustomShortcuts(shortcuts, schema.get());
    }
    if (!anySchema)
        return Error::make(kSystemShortcutErrorDomain, kSystemShortcutSourceAbsent,
                           QStringLiteral("No GNOME key-binding schema is installed."));
    return shortcuts;
}

} // namespace platform
