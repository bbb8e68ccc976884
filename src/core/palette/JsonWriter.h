#pragma once

#include <QStringView>

#include <string>
#include <vector>

// Writes JSON text into one UTF-8 buffer, either compact (no white space at all)
// or indented: one TAB per level, LF line ends, "name": value on one line, every
// member and element of a non-empty container on a line of its own, "{}" and
// "[]" for empty ones, and a final LF. Strings escape the double quote, the
// backslash and the characters below U+0020, nothing else.
class TJsonWriter {
public:
    explicit TJsonWriter(bool bCompact);

    /// Opens an object as the next value.
    void BeginObject();
    /// Closes the innermost object.
    void EndObject();
    /// Opens an array as the next value.
    void BeginArray();
    /// Closes the innermost array.
    void EndArray();
    /// Starts a member of the innermost object; its value follows.
    void Key(QStringView Name);
    /// Writes a string as the next value.
    void String(QStringView Value);
    /// Writes a member holding a string.
    void StringMember(QStringView Name, QStringView Value)
    {
        Key(Name);
        String(Value);
    }

    /// Makes room for Bytes more bytes of text.
    void Reserve(std::size_t Bytes) { FText.reserve(FText.size() + Bytes); }

    /// Ends the document (the final LF of the indented layout) and hands out the text.
    std::string Finish();

    /// Appends Value as a quoted JSON string in UTF-8, escaped as palette files require.
    static void AppendQuoted(std::string &Out, QStringView Value);

private:
    void BeginValue();
    void Open(char Bracket);
    void Close(char Bracket);

    std::string FText;
    std::vector<bool> FHasItems; // per open container: has it a member or element yet
    bool FCompact;
    bool FAfterKey = false;
};
