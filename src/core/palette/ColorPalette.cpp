/*
 * Holds a palette in memory as groups of named colours and keeps its defaults. Loaders and editors
 * fill it through AddGroup and then AddColor on the group returned, while access by index goes
 * through CheckIndex, which throws on a bad index.
 */
#include "palette/ColorPalette.h"

#include <climits>
#include <stdexcept>
#include <string>

namespace {

const QString DefaultFormatVersion = QStringLiteral("1.0");
const QString DefaultIniSectionPrefix = QStringLiteral("Color_");

template <typename List> void CheckIndex(const List &Items, int Index, const char *What)
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= Items.size())
        throw std::out_of_range(std::string(What) + " index out of range (" + std::to_string(Index) + ")");
}

} // namespace

TColorGroup::TColorGroup() : FIniSectionPrefix(DefaultIniSectionPrefix)
{
}

TColorGroup::TColorGroup(const QString &GroupName)
    : FGroupName(GroupName), FIniSectionPrefix(DefaultIniSectionPrefix)
{
}

TColorGroup::~TColorGroup() = default;

void TColorGroup::AddColor(TColor Color, const QString &ColorName)
{
    // Converted by ColorToRGB on the way in, unlike in SetColorItem, which stores the colour it is
    // given.
    FItems.push_back({ColorToRGB(Color), ColorName});
}

TColorItem TColorGroup::GetColorItem(int Index) const
{
    CheckIndex(FItems, Index, "Color item");
    return FItems[static_cast<std::size_t>(Index)];
}

void TColorGroup::SetColorItem(int Index, const TColorItem &Item)
{
    CheckIndex(FItems, Index, "Color item");
    FItems[static_cast<std::size_t>(Index)] = Item;
}

void TColorGroup::ReserveColors(int Capacity)
{
    // A negative capacity would turn into a huge unsigned one and make reserve throw.
    if (Capacity > 0)
        FItems.reserve(static_cast<std::size_t>(Capacity));
}

TColorPalette::TColorPalette()
{
    // Clear is the one place that sets the starting values, the format version among them.
    Clear();
}

TColorPalette::~TColorPalette() = default;

// FLoadError is left as it is, so clearing does not erase the reason of a failed load.
void TColorPalette::Clear()
{
    FPaletteName.clear();
    FAuthor.clear();
    FComment.clear();
    FAppName.clear();
    FAppVersion.clear();
    FFormatVersion = DefaultFormatVersion;
    FGroups.clear();
    FPaletteDataType = pdtUnknown;
    FDroppedColorCount = 0;
}

TColorGroup &TColorPalette::AddGroup(const QString &GroupName)
{
    // Each group is allocated on its own, so the returned reference survives the growth of the
    // vector.
    FGroups.push_back(std::make_unique<TColorGroup>(GroupName));
    return *FGroups.back();
}

TColorGroup &TColorPalette::GetColorGroup(int Index)
{
    CheckIndex(FGroups, Index, "Color group");
    return *FGroups[static_cast<std::size_t>(Index)];
}

const TColorGroup &TColorPalette::GetColorGroup(int Index) const
{
    CheckIndex(FGroups, Index, "Color group");
    return *FGroups[static_cast<std::size_t>(Index)];
}

int TColorPalette::AllColorCount() const
{
    // Summed in a wider type and capped at INT_MAX, so the total cannot wrap to a negative count.
    long long sum = 0;
    for (const auto &group : FGroups)
        sum += group->Count();
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}
