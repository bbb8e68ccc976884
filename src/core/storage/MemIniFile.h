#pragma once

#include "storage/TextEncoding.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <unordered_map>
#include <vector>

// An INI file held in memory: read whole when created, changed in memory, written
// back only by UpdateFile. Section names and keys ignore case; when a name occurs
// more than once, lookups find the first occurrence.
class TMemIniFile {
public:
    /// Reads FileName when it is not empty and exists (EFileError when it cannot be read, is not
    /// a regular file or is larger than MaxFileSize); a missing file gives empty content. A
    /// byte-order mark (UTF-8, UTF-16 LE or BE) at its start decides the encoding, in place of
    /// Encoding, for reading and for UpdateFile.
    explicit TMemIniFile(const QString &FileName = QString(),
                         std::optional<TTextEncoding> Encoding = std::nullopt);

    /// The largest file the constructor reads (256 MiB).
    static constexpr qint64 MaxFileSize = qint64(256) * 1024 * 1024;

    QString FileName() const { return FFileName; }
    void SetFileName(const QString &FileName) { FFileName = FileName; }
    std::optional<TTextEncoding> Encoding() const { return FEncoding; }
    void SetEncoding(std::optional<TTextEncoding> Encoding) { FEncoding = Encoding; }

    /// The value of the first matching key of the first matching section, else Default.
    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
    /// Replaces the first line with that key by Ident=Value, or appends that line (creating the
    /// section at the end).
    void WriteString(const QString &Section, const QString &Ident, const QString &Value);
    /// Decimal, "$" hexadecimal or "0x" hexadecimal text; anything else gives Default.
    int ReadInteger(const QString &Section, const QString &Ident, int Default) const;
    /// Writes the decimal text of Value.
    void WriteInteger(const QString &Section, const QString &Ident, int Value);
    /// Read as an integer; any value other than 0 is true.
    bool ReadBool(const QString &Section, const QString &Ident, bool Default) const;
    /// Writes "1" or "0".
    void WriteBool(const QString &Section, const QString &Ident, bool Value);

    /// All section names in order, duplicates included.
    QStringList ReadSections() const;
    /// The keys of the first section of that name, in order (lines without "=" are left out).
    QStringList ReadSection(const QString &Section) const;
    /// The lines ("key=value", or a line without "=" as it stands) of the first section of that name.
    QStringList ReadSectionValues(const QString &Section) const;
    /// Whether a section of that name exists.
    bool SectionExists(const QString &Section) const;
    /// Whether the first section of that name has the key.
    bool ValueExists(const QString &Section, const QString &Ident) const;
    /// Removes the first section of that name with all its lines.
    void EraseSection(const QString &Section);
    /// Removes the first line with that key from the first section of that name.
    void DeleteKey(const QString &Section, const QString &Ident);
    /// Removes all sections.
    void Clear();

    /// The number of sections, duplicates included.
    qsizetype SectionCount() const { return qsizetype(FSections.size()); }
    /// The name of the section at Index (0 <= Index < SectionCount()).
    QString SectionName(qsizetype Index) const { return FSections[std::size_t(Index)].Name; }
    /// ReadString in the section at Index: for walking duplicate sections one by one.
    QString ReadStringAt(qsizetype Index, const QString &Ident, const QString &Default) const;
    /// The lines of the section at Index, as ReadSectionValues gives them.
    QStringList SectionValuesAt(qsizetype Index) const;

    /// Replaces the content by parsing the lines.
    void SetStrings(const QStringList &Lines);
    /// Replaces the content by parsing a text (lines end at CR LF, LF or CR).
    void SetText(const QString &Text);
    /// SetText of the UTF-8 text (invalid sequences become U+FFFD, a leading U+FEFF stays),
    /// decoding only the parts kept.
    void SetUtf8Text(QByteArrayView Utf8);
    /// The content in its written form, one line per item (each section ends with an empty line).
    QStringList GetStrings() const;
    /// The content in its written form: every line ended by CR LF.
    QString Text() const;

    /// The content in Encoding() (Ansi when none), preceded by the encoding's byte-order mark:
    /// the bytes UpdateFile writes.
    QByteArray FileBytes() const;

    /// Replaces the file FileName() by FileBytes(); the old file stays as it was when writing
    /// fails (EFileError).
    void UpdateFile() const;

private:
    // Hashing and equality of names without regard to case, without building folded copies.
    struct TFoldHash {
        std::size_t operator()(const QString &Name) const;
    };
    struct TFoldEqual {
        bool operator()(const QString &A, const QString &B) const;
    };
    using TNameIndex = std::unordered_map<QString, qsizetype, TFoldHash, TFoldEqual>;

    struct TLine {
        QString Key;   // the trimmed text before the first "=", or the whole line
        QString Value; // the trimmed text after the first "="
        bool HasValue = false;
    };
    struct TSection {
        QString Name;
        std::vector<TLine> Lines;
        mutable TNameIndex KeyIndex; // key -> first line, built on demand
        mutable bool KeyIndexValid = false;
    };

    template <typename View> void ParseLine(View Line, TSection *&Current);
    void FinishParse();
    TSection *FindSection(const QString &Section);
    const TSection *FindSection(const QString &Section) const;
    static const TLine *FindLine(const TSection &Section, const QString &Ident);
    static qsizetype FindLineIndex(const TSection &Section, const QString &Ident);
    TSection &SectionForWrite(const QString &Section);
    void InvalidateSectionIndex() { FSectionIndexValid = false; }

    QString FFileName;
    std::optional<TTextEncoding> FEncoding;
    std::vector<TSection> FSections;
    mutable TNameIndex FSectionIndex; // name -> first section, built on demand
    mutable bool FSectionIndexValid = false;
};

/// Splits Text into lines at CR LF, LF or CR; a final line break adds no empty line.
QStringList SplitTextLines(QStringView Text);
