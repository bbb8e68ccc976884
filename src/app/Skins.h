#pragma once

// The skins of the menus and the toolbar: style sheets registered under a
// name, one of them selected for a window. The program's own skin "main" is
// the packed resource ":/SKMN"; a missing or unreadable one leaves Qt's
// default look.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QMainWindow;

/// The packed skin the program carries; nullopt when it has none.
std::optional<QByteArray> ReadSkinResource();

/// Where PrepareSkins takes the packed skin from.
using TSkinSource = std::function<std::optional<QByteArray>()>;

class TSkinManager {
public:
    /// Registers the skin's options, one style sheet line each, under Name (replacing one of that name).
    void RegisterSkin(const QString &Name, const QStringList &Lines);
    bool HasSkin(const QString &Name) const { return FSkins.contains(Name); }
    /// The style sheet of the skin Name; empty when there is none.
    QString StyleSheet(const QString &Name) const { return FSkins.value(Name); }
    /// Gives Window's menu bar and toolbars the skin Name; false, and nothing changed, without one.
    bool SelectSkin(const QString &Name, QMainWindow &Window) const;

private:
    QHash<QString, QString> FSkins;
};

/// Unpacks Source's skin, registers it as "main" in Skins and selects "main" for Window. A missing
/// resource, a damaged container or a text that is no style sheet changes nothing and reports nothing.
/// Returns whether the skin was applied.
bool PrepareSkins(QMainWindow &Window, TSkinManager &Skins, const TSkinSource &Source = ReadSkinResource);
