/*
 * Stores a colour history as numbered keys in one section of the settings file and reads it back.
 */
#include "app/HistorySettings.h"

#include "storage/MemIniFile.h"

namespace {

const QString SectionHistory = QStringLiteral("HISTORY");
const QString KeyPrefix = QStringLiteral("Color");

} // namespace

TColorHistory ReadHistory(const TMemIniFile &Ini)
{
    QStringList texts;
    for (const QString &line : Ini.ReadSectionValues(SectionHistory)) {
        const qsizetype eq = line.indexOf(u'=');
        // The numbers in the keys are not looked at; the order of the lines decides the order of
        // the entries. "Color1=abc" yields "abc".
        if (eq > 0 && line.startsWith(KeyPrefix))
            texts << line.mid(eq + 1);
        // Good entries beyond the few a damaged section may start with are not needed.
        if (texts.size() >= 10 * TColorHistory::MaxEntries)
            break;
    }
    return TColorHistory::FromTexts(texts);
}

void WriteHistory(TMemIniFile &Ini, const TColorHistory &History)
{
    // Without this, saving a shorter history would leave the higher-numbered keys of the longer
    // one behind.
    Ini.EraseSection(SectionHistory);
    const QStringList texts = History.ToTexts();
    for (qsizetype i = 0; i < texts.size(); ++i)
        Ini.WriteString(SectionHistory, KeyPrefix + QString::number(i + 1), texts[i]);
}
