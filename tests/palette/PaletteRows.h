#pragma once

// The rows the palette grid tests load into a model, and the names they read back.

#include "palette/PaletteGridModel.h"

#include <QString>
#include <QStringList>

#include <vector>

using TRows = std::vector<TPaletteRow>;

/// Five rows of distinct colours named "one" to "five".
inline TRows FiveRows()
{
    return {{RgbToColor(255, 0, 0), QStringLiteral("one")},
            {RgbToColor(0, 255, 0), QStringLiteral("two")},
            {RgbToColor(0, 0, 255), QStringLiteral("three")},
            {RgbToColor(10, 20, 30), QStringLiteral("four")},
            {RgbToColor(40, 50, 60), QStringLiteral("five")}};
}

/// The model's row names, top to bottom.
inline QStringList Names(const TPaletteGridModel &Model)
{
    QStringList result;
    for (const TPaletteRow &row : Model.Rows())
        result << row.Name;
    return result;
}
