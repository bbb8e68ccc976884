#include "CliConvert.h"

#include "color/ColorNotations.h"
#include "color/Notations.h"
#include "color/PasteDetection.h"
#include "color/TextHelpers.h"

int RunConvert(const QStringList &Args, TCliStreams &Io)
{
    const TNotationInfo *from = nullptr;
    QStringList texts;
    bool options = true;
    for (qsizetype i = 0; i < Args.size(); ++i) {
        const QString &arg = Args[i];
        if (!options || arg.size() < 2 || !arg.startsWith(u'-')) {
            texts << arg;
            continue;
        }
        if (arg == u"--") {
            options = false;
            continue;
        }
        QString name;
        if (arg == u"--from") {
            if (++i == Args.size()) {
                Io.Err << "hueset-cli: --from needs a notation\n";
                return ceUsage;
            }
            name = Args[i];
        } else if (arg.startsWith(u"--from=")) {
            name = arg.mid(7);
        } else {
            Io.Err << "hueset-cli: unknown option " << arg << '\n';
            return ceUsage;
        }
        from = FindNotationByName(name);
        if (!from) {
            Io.Err << "hueset-cli: unknown notation " << name << '\n';
            return ceUsage;
        }
    }
    if (texts.size() != 1) {
        Io.Err << "hueset-cli: convert needs exactly one TEXT\n";
        return ceUsage;
    }

    TColor color = clBlack;
    QString parsed;
    bool ok;
    if (from) {
        parsed = NotationParserText(from->Notation, texts[0]);
        ok = TryParseNotationText(from->Notation, parsed, color);
    } else {
        parsed = TrimText(texts[0]).toString();
        ok = TryPasteStrToColor(parsed, color);
    }
    if (!ok) {
        Io.Err << CannotConvertMessage(parsed) << '\n';
        return ceFailure;
    }
    for (const TNotationInfo &info : NotationTable)
        Io.Out << info.Label << ' ' << FormatNotation(info.Notation, color) << '\n';
    return ceOk;
}
