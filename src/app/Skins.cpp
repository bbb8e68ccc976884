#include "app/Skins.h"

#include "settings/HuesetError.h"
#include "settings/PackedContainer.h"

#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringDecoder>
#include <QToolBar>

namespace {

const QString MainSkin = QStringLiteral("main");

// A rough check that Text can be a style sheet: Qt would only warn about a
// broken one and drop it, so a text with unbalanced braces is refused here.
bool LooksLikeStyleSheet(const QString &Text)
{
    int Depth = 0;
    for (const QChar C : Text) {
        if (C == u'{')
            ++Depth;
        else if (C == u'}' && --Depth < 0)
            return false;
    }
    return Depth == 0 && Text.contains(u'{');
}

} // namespace

std::optional<QByteArray> ReadSkinResource()
{
    QFile Resource(QStringLiteral(":/SKMN"));
    if (!Resource.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Resource.readAll();
}

void TSkinManager::RegisterSkin(const QString &Name, const QStringList &Lines)
{
    FSkins.insert(Name, Lines.join(u'\n'));
}

bool TSkinManager::SelectSkin(const QString &Name, QMainWindow &Window) const
{
    const auto Found = FSkins.constFind(Name);
    if (Found == FSkins.cend())
        return false;
    // The menus are children of the menu bar and take its style sheet with it.
    Window.menuBar()->setStyleSheet(*Found);
    for (QToolBar *Bar : Window.findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
        Bar->setStyleSheet(*Found);
    return true;
}

bool PrepareSkins(QMainWindow &Window, TSkinManager &Skins, const TSkinSource &Source)
{
    if (std::optional<QByteArray> Stream = Source ? Source() : std::nullopt) {
        try {
            if (UnpackContainer(*Stream) == pcrOk) {
                QStringDecoder Utf8(QStringDecoder::Utf8);
                const QString Text = Utf8.decode(*Stream);
                if (!Utf8.hasError() && LooksLikeStyleSheet(Text))
                    Skins.RegisterSkin(MainSkin, Text.split(u'\n'));
            }
        } catch (const EHuesetError &) {
            // A damaged resource: the default look stays.
        }
    }
    return Skins.SelectSkin(MainSkin, Window);
}
