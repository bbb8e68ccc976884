#pragma once

// The preview's default sample captions and the grey each is drawn in, top to bottom.

#include <QStringList>

inline const QStringList SampleTexts = {
    "Sample Text - White - #FFFFFF",    "Sample Text - Gray 5% - #F2F2F2",
    "Sample Text - Gray 15% - #D9D9D9", "Sample Text - Gray 25% - #C0C0C0",
    "Sample Text - Gray 35% - #A5A5A5", "Sample Text - Gray 50% - #808080",
    "Sample Text - Gray 80% - #333333", "Sample Text - Black - #000000",
};
inline constexpr int Grays[] = {255, 242, 217, 192, 165, 128, 51, 0};
