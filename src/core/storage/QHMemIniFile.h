#pragma once

#include "color/Color.h"
#include "storage/FontStyle.h"
#include "storage/MemIniFile.h"

#include <QStringList>

// The in-memory INI file with the typed values of the form-state storage: colours,
// font styles, bound strings, 64-bit integers, reals and (compressed) string lists.
class TQHMemIniFile : public TMemIniFile {
public:
    /// Reads FileName as TMemIniFile does; the string bounds start as "[" and "]".
    explicit TQHMemIniFile(const QString &FileName = QString(),
                           std::optional<TTextEncoding> Encoding = std::nullopt);

    QString LeftStringBound() const { return FLeftStringBound; }
    void SetLeftStringBound(const QString &Value);
    QString RightStringBound() const { return FRightStringBound; }
    void SetRightStringBound(const QString &Value);

    /// Writes the colour's identifier ("clRed") or "$" and eight upper-case hex digits.
    void WriteColor(const QString &Section, const QString &Ident, TColor Color);
    /// An identifier gives its value, else decimal or "$" hex text, else Default.
    TColor ReadColor(const QString &Section, const QString &Ident, TColor Default) const;

    /// Writes FontStyleToStr(FontStyles).
    void WriteFontStyle(const QString &Section, const QString &Ident, TFontStyles FontStyles);
    /// StrToFontStyle of the stored text (FontStyleToStr(Default) when missing).
    TFontStyles ReadFontStyle(const QString &Section, const QString &Ident, TFontStyles Default) const;

    /// Writes Value between the string bounds, so leading and trailing blanks survive a reread.
    void WriteBoundString(const QString &Section, const QString &Ident, const QString &Value);
    /// The stored text without the bounds when it carries both, else as stored; Default when missing.
    QString ReadBoundString(const QString &Section, const QString &Ident, const QString &Default) const;

    /// Writes the decimal text of Value.
    void WriteInt64(const QString &Section, const QString &Ident, qint64 Value);
    /// Decimal or "$" hexadecimal text (up to 64 bits); anything else gives Default.
    qint64 ReadInt64(const QString &Section, const QString &Ident, qint64 Default) const;

    /// Writes the shortest text that reads back as Value, with "." as the decimal point.
    void WriteFloat(const QString &Section, const QString &Ident, double Value);
    /// A finite real with "." as the decimal point; anything else gives Default.
    double ReadFloat(const QString &Section, const QString &Ident, double Default) const;

    /// Writes the list as keys "Line_001", ... (plain) or as zlib-compressed Windows-1252 text in
    /// hexadecimal keys "Buf_001", ... of 100 bytes each (Compress). Existing keys are kept.
    void WriteStrings(const QString &Section, const QStringList &Items, bool Compress);
    /// Fills Items from all values of the section in order; a missing section leaves Items as it was.
    /// Compressed: a non-hexadecimal pair empties Items; a damaged stream empties Items and raises
    /// EZDecompressionError.
    void ReadStrings(const QString &Section, QStringList &Items, bool ItemsCompressed) const;

private:
    QString FLeftStringBound;
    QString FRightStringBound;
};

/// The identifier of the colour table ("clRed", "clBtnFace", ...) for Color, if it has one.
bool ColorToIdent(TColor Color, QString &Ident);

/// The colour of an identifier of the table, compared without regard to case.
bool IdentToColor(const QString &Ident, TColor &Color);

/// ColorToIdent, else "$" and eight upper-case hexadecimal digits.
QString ColorToIniStr(TColor Color);
