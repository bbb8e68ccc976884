#pragma once

// How a widget or a menu entry says which of the window's actions it runs, so
// that a keyboard or screen-reader check can find every way to a command
// without a list of the window's widgets.

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QVariantMap>

/// On a widget: a map from a key (QKeySequence::PortableText) to the object
/// name of the action that key runs while the widget has the focus.
inline constexpr char KeyCommandsProperty[] = "keyCommands";

/// On a menu entry that stands for another action: that action's object name.
inline constexpr char TriggersActionProperty[] = "triggersAction";

/// Adds Key -> ActionName to the widget's declared key commands.
inline void DeclareKeyCommand(QObject &Widget, const QKeySequence &Key, const QString &ActionName)
{
    QVariantMap commands = Widget.property(KeyCommandsProperty).toMap();
    commands.insert(Key.toString(QKeySequence::PortableText), ActionName);
    Widget.setProperty(KeyCommandsProperty, commands);
}
