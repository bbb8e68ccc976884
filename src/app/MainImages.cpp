/*
 * Turns an image index into a resource path, and that path into an icon, through one table of
 * names.
 */
#include "app/MainImages.h"

#include "app/SvgIcon.h"

#include <QString>

#include <array>

namespace {

// Must keep the order of TMainImage: index 4, miSaveAs, gives ":/icons/save_as.svg". Leaving a
// name out would put a null pointer at the end.
constexpr std::array<const char *, miCount> ImageNames = {
    "open",       "save",           "new",    "remove_color", "save_as",    "close_window",    "ok",
    "add_button", "clipboard_copy", "delete", "pin_green",    "select_all", "clipboard_paste",
};

} // namespace

QString MainImageFile(int Index)
{
    if (Index < 0 || Index >= miCount)
        return {};
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(ImageNames[std::size_t(Index)]));
}

QIcon MainImage(int Index)
{
    const QString file = MainImageFile(Index);
    return file.isEmpty() ? QIcon() : LazySvgIcon(file);
}
