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
        const char *begin = FPos;
        const char *end = begin;
        while (end != FEnd && *end != '\n' && *end != '\r')
            ++end;
        FPos = end;
        if (FPos != FEnd && *FPos++ == '\r' && FPos != FEnd && *FPos == '\n')
            ++FPos;
        while (begin != end && static_cast<unsigned char>(*begin) <= 32)
            ++begin;
        while (end != begin && static_cast<unsigned char>(end[-1]) <= 32)
            --end;
        Line = QByteArrayView(begin, end - begin);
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
