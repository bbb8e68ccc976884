#pragma once

// The one way the controls' setters store a value. A widget's setter compares
// first and repaints only on a change; the look and item objects (panel items,
// button state looks) store and raise OnChange on every call, without comparing,
// because their owners rely on a repaint for each assignment.

#include <utility>

/// Stores Value in Field and returns true; returns false, leaving Field as it
/// is, when Field already holds Value.
template <typename T, typename V> [[nodiscard]] bool StoreChanged(T &Field, V &&Value)
{
    if (Field == Value)
        return false;
    Field = std::forward<V>(Value);
    return true;
}

/// Stores Value in Field and raises Owner's OnChange, whether or not the value changed.
template <typename TOwner, typename T, typename V> void StoreAndNotify(TOwner &Owner, T &Field, V &&Value)
{
    Field = std::forward<V>(Value);
    emit Owner.OnChange();
}

/// The range of the settings that are bytes; their setters ignore other values.
constexpr bool IsByte(int Value)
{
    return Value >= 0 && Value <= 255;
}
