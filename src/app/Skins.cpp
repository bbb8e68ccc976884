#include "app/Skins.h"

#include "storage/HuesetError.h"
#include "storage/PackedContainer.h"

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
    int depth = 0;
    for (const QChar c : Text) {
        if (c == u'{')
            ++depth;
        else if (c == u'}' && --depth < 0)
            return false;
    }
    return depth == 0 && Text.contains(u'{');
}

} // namespace

std::optional<QByteArray> ReadSkinResource()
{
    QFile resource(QStringLiteral(":/SKMN"));
    if (!resource.open(QIODevice::ReadOnly))
        return std::nullopt;
    return resource.readAll();
}

void TSkinManager::RegisterSkin(const QString &Name, const QStringList &Lines)
{
    FSkins.insert(Name, Lines.join(u'\n'));
}

bool TSkinManager::SelectSkin(const QString &Name, QMainWindow &Window) const
{
    const auto found = FSkins.constFind(Name);
    if (found == FSkins.cend())
        return false;
    // The menus are children of the menu bar and take its style sheet with it.
    Window.menuBar()->setStyleSheet(*found);
    for (QToolBar *bar : Window.findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
        bar->setStyleSheet(*found);
    return true;
}

bool PrepareSkins(QMainWindow &Window, TSkinManager &Skins, const TSkinSource &Source)
{
    if (std::optional<QByteArray> stream = Source ? Source() : std::nullopt) {
        try {
            if (UnpackContainer(*stream) == pcrOk) {
                QStringDecoder utf8(QStringDecoder::Utf8);
                const QString text = utf8.decode(*stream);
                if (!utf8.hasError() && LooksLikeStyleSheet(text))
                    Skins.RegisterSkin(MainSkin, text.split(u'\n'));
            }
        } catch (const EHuesetError &) {
            // A damaged resource: the default look stays.
        }
    }
    return Skins.SelectSkin(MainSkin, Window);
}
