#pragma once

#include <QByteArrayView>

// The lines of a UTF-8 text as the palette readers see them: split at CR LF, LF or CR,
// each trimmed of the codes up to U+0020 at both ends (no UTF-8 sequence contains those).
class TTextLines {
public:
    explicit TTextLines(QByteArrayView Text) : FPos(Text.data()), FEnd(Text.data() + Text.size()) {}

    /// The next trimmed line; false when the text has no more lines.
    bool Next(QByteArrayView &Line)
    {
        if (FPos == FEnd)
            return false;
        const char *Begin = FPos;
        const char *End = Begin;
        while (End != FEnd && *End != '\n' && *End != '\r')
            ++End;
        FPos = End;
        if (FPos != FEnd && *FPos++ == '\r' && FPos != FEnd && *FPos == '\n')
            ++FPos;
        while (Begin != End && static_cast<unsigned char>(*Begin) <= 32)
            ++Begin;
        while (End != Begin && static_cast<unsigned char>(End[-1]) <= 32)
            --End;
        Line = QByteArrayView(Begin, End - Begin);
        return true;
    }

private:
    const char *FPos;
    const char *FEnd;
};

/// Text without a leading UTF-8 byte-order mark.
inline QByteArrayView WithoutUtf8Bom(QByteArrayView Text)
{
    return Text.startsWith("\xEF\xBB\xBF") ? Text.sliced(3) : Text;
}
