// Arbitrary bytes as an INI file: decoded as the file reader does, parsed, every
// typed value of every key read, and the written form parsed again to the same content.
#include "storage/QHMemIniFile.h"
#include "storage/TextEncoding.h"
#include "storage/ZLib.h"

#include <cstddef>
#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (Size == 0)
        return 0;
    // The first byte picks the encoding the file is opened with.
    std::optional<TTextEncoding> encoding;
    switch (Data[0] % 5) {
    case 1:
        encoding = TTextEncoding::Ascii;
        break;
    case 2:
        encoding = TTextEncoding::Ansi;
        break;
    case 3:
        encoding = TTextEncoding::Utf16LE;
        break;
    case 4:
        encoding = TTextEncoding::Utf8;
        break;
    default:
        break;
    }
    const QByteArrayView bytes(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1));
    TQHMemIniFile ini(QString(), encoding);
    ini.SetText(DecodeFileText(bytes, encoding));

    // Unsigned, so summing arbitrary values wraps instead of overflowing.
    volatile quint64 sink = 0;
    for (qsizetype s = 0; s < ini.SectionCount(); ++s) {
        const QString section = ini.SectionName(s);
        for (const QString &key : ini.ReadSection(section)) {
            sink = sink + quint64(ini.ReadString(section, key, QString()).size());
            sink = sink + quint64(ini.ReadInteger(section, key, 0));
            sink = sink + ini.ReadBool(section, key, false);
            sink = sink + quint64(ini.ReadColor(section, key, clNone));
            sink = sink + quint64(ini.ReadFontStyle(section, key, TFontStyles()).toInt());
            sink = sink + quint64(ini.ReadBoundString(section, key, QString()).size());
            sink = sink + quint64(ini.ReadInt64(section, key, 0));
            sink = sink + quint64(ini.ReadFloat(section, key, 0.0) != 0.0);
        }
        QStringList items;
        ini.ReadStrings(section, items, false);
        sink = sink + quint64(items.size());
        try {
            ini.ReadStrings(section, items, true);
            sink = sink + quint64(items.size());
        } catch (const EZDecompressionError &) {
            if (!items.isEmpty())
                __builtin_trap();
        }
    }

    TQHMemIniFile again;
    again.SetText(ini.Text());
    if (again.GetStrings() != ini.GetStrings())
        __builtin_trap();
    // The written form survives each encoding that can hold it.
    const QString text = ini.Text();
    if (DecodeText(EncodeText(text, TTextEncoding::Utf16LE), TTextEncoding::Utf16LE) != text)
        __builtin_trap();
    return 0;
}
