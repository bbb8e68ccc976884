/*
 * Exercises opening, saving, importing and exporting of palettes, and the question about unsaved
 * changes, against real files in a temporary folder. Each test that runs commands builds its own
 * TFixture, which wires the command object to a grid model, an undo history, an info page and
 * scripted dialogs. A test scripts the dialog answers first, runs a command, then compares the
 * rows, the current file name, the modified state, the recorded dialog calls and the bytes on
 * disk. An empty FileName stands for an untitled palette throughout.
 */
#include "app/AppError.h"
#include "app/PaletteCommands.h"
#include "app/PaletteFileCommands.h"
#include "app/PaletteInfoPage.h"
#include "palette/ColorPalette.h"
#include "palette/PaletteFormats.h"
#include "storage/FileError.h"

#include "ScriptedPaletteDialogs.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <sys/resource.h>

#include <bit>
#include <csignal>

namespace {

using TRows = std::vector<TPaletteRow>;

// Palettes of other programs, kept in the repository (tests/data/README.md).
const QString SharedPalettes = QString::fromUtf8(HUESET_REAL_PALETTES_DIR);

QStringList Names(const TPaletteGridModel &Model)
{
    QStringList result;
    for (const TPaletteRow &row : Model.Rows())
        result << row.Name;
    return result;
}

// Builds the bytes through TColorPalette itself, so the input is in the format the program writes.
// The author is derived from the name ("Two" gives "Author of Two"), and the comment has a CRLF
// break, which InfoEditSetsModified expects back after a load and a save.
QByteArray JsonPalette(const QString &Name, const TRows &Rows)
{
    TColorPalette palette;
    palette.SetPaletteName(Name);
    palette.SetAuthor(QStringLiteral("Author of ") + Name);
    palette.SetComment(QStringLiteral("line 1\r\nline 2"));
    TColorGroup &group = palette.AddGroup(QStringLiteral("G"));
    for (const TPaletteRow &row : Rows)
        group.AddColor(row.Color, row.Name);
    return palette.AsJsonStr(false);
}

// The window's side of the file commands: rows, Info tab, undo history and state.
struct TFixture {
    // Declared first and so destroyed last: the temporary folder is removed only after the objects
    // that use files in it are gone.
    QTemporaryDir Dir;
    TPaletteGridModel Model;
    TPaletteCommands Commands{&Model};
    TPaletteInfoPage Info;
    TScriptedPaletteDialogs Dialogs;
    // Empty while the palette is untitled. It is changed through the SetFileName callback of
    // Document(), and one test clears it directly to make loaded rows untitled.
    QString FileName;
    // Must stay the last member. Members are initialised in declaration order, and this
    // initialiser passes on Dialogs, the folder path and a document that points at Model. The
    // folder path is the one the dialog tests expect as the starting folder.
    TPaletteFileCommands Files{Document(), Dialogs, Dir.path()};

    TFixture()
    {
        // Edits on the info page reach the modified state only through this connection; without it
        // InfoEditSetsModified would see an unmodified palette after typing.
        QObject::connect(&Info, &TPaletteInfoPage::Changed, &Commands, &TPaletteCommands::MarkInfoEdited);
    }

    // Bundles the window's state as callbacks for the file commands. The lambdas capture this
    // fixture, so it must stay at one address for as long as Files lives. MarkLoaded drops the
    // undo history along with the modified state, whereas AddRows goes through the undoable
    // ImportRows, which is why an added import can be taken back and a load cannot.
    TPaletteDocument Document()
    {
        TPaletteDocument d;
        d.Model = &Model;
        d.GetInfo = [this] { return Info.Info(); };
        d.SetInfo = [this](const TPaletteInfo &Value) { Info.SetInfo(Value); };
        d.GetFileName = [this] { return FileName; };
        d.SetFileName = [this](const QString &Value) { FileName = Value; };
        d.IsModified = [this] { return Commands.Modified(); };
        d.MarkSaved = [this] { Commands.MarkSaved(); };
        d.MarkLoaded = [this] { Commands.ResetHistory(); };
        d.AddRows = [this](std::vector<TPaletteRow> Rows) { Commands.ImportRows(std::move(Rows)); };
        return d;
    }

    QString Path(const QString &Name) const { return Dir.filePath(Name); }
    // Returns the path even when writing fails and only logs a warning, because the QtTest checks
    // return from a void function and cannot be used here. A failed write then shows up in the
    // checks of the calling test.
    QString Write(const QString &Name, const QByteArray &Bytes) const
    {
        const QString p = Path(Name);
        if (!WriteAll(p, Bytes))
            qWarning("cannot write %s", qPrintable(p));
        return p;
    }
    // A titled, unmodified palette of two rows.
    QString OpenTwoRows()
    {
        // Loading makes this file current and clears the history, so anything set up before the
        // call is replaced. Later row counts build on it: 2 rows after this, 3 after one Change(),
        // 4 after two.
        const QString p = Write(QStringLiteral("two.hueset"),
                                JsonPalette(QStringLiteral("Two"), {{clBlack, QStringLiteral("black")},
                                                                    {clWhite, QStringLiteral("white")}}));
        if (!Files.LoadPaletteFromFile(p))
            qWarning("cannot load the fixture palette");
        return p;
    }
    // Adds one row as one undo step and leaves the palette modified. The colour is #010203, which
    // the export test looks for in the written text.
    void Change() { Commands.ngAddColor(RgbToColor(1, 2, 3), QStringLiteral("added")); }
};

// Reads a file back without the model or the commands, so a save is checked against the disk and
// not against the state in memory. Groups are flattened in order. An unreadable file gives no
// rows, so callers compare with an expected count or list.
TRows ReadRows(const QString &FileName)
{
    TColorPalette palette;
    TRows rows;
    if (!palette.TryLoadFromFile(FileName))
        return rows;
    for (int g = 0; g < palette.ColorGroupCount(); ++g)
        for (int i = 0; i < palette.GetColorGroup(g).Count(); ++i) {
            const TColorItem item = palette.GetColorGroup(g).GetColorItem(i);
            rows.push_back({item.Color, item.Name});
        }
    return rows;
}

enum TCommand { cmdOpen, cmdNew, cmdDrop, cmdQuit, cmdImport };

// Has a tab before one name and a space before the other, and a name that itself contains a space,
// so the importer has to take the rest of the line as the name.
const QByteArray GimpPalette = "GIMP Palette\nName: Warm\nColumns: 2\n# from a test\n"
                               "255   0   0\tred\n  0 128 255 sky blue\n";
const TRows GimpRows = {{RgbToColor(255, 0, 0), QStringLiteral("red")},
                        {RgbToColor(0, 128, 255), QStringLiteral("sky blue")}};

// Adobe Swatch Exchange, big-endian: "ASEF", version 1.0, the block count, then colour
// blocks (type 1) of a UTF-16 name, a four-letter colour model, its values and a colour type.
QByteArray U16(std::uint16_t V)
{
    // High byte first: 0x0102 becomes the bytes 01 02, whatever the byte order of the machine
    // running the test.
    const char bytes[2] = {char(V >> 8), char(V & 0xFF)};
    return QByteArray(bytes, 2);
}

QByteArray U32(std::uint32_t V)
{
    return U16(std::uint16_t(V >> 16)) + U16(std::uint16_t(V & 0xFFFF));
}

QByteArray AseSwatch(const QString &Name, const char *Model, std::initializer_list<float> Values)
{
    // The length counts UTF-16 units including the closing zero. For "red" it is 4, and an RGB
    // body takes 2 + 6 + 2 + 4 + 12 + 2 = 28 bytes.
    QByteArray body = U16(std::uint16_t(Name.size() + 1));
    for (QChar c : Name)
        body += U16(c.unicode());
    // Exactly four bytes are copied, so a shorter model name has to be padded with a space, as in
    // "RGB ".
    body += U16(0) + QByteArray(Model, 4);
    for (float v : Values)
        body += U32(std::bit_cast<std::uint32_t>(v));
    body += U16(2);
    // The stored length covers the body only, without the 6 bytes of type and length in front of
    // it. The RGB swatch "red" is thus 34 bytes long and stores 28.
    return U16(1) + U32(std::uint32_t(body.size())) + body;
}

QByteArray AseFile(const QList<QByteArray> &Blocks)
{
    // The header is 12 bytes, so a file with the one swatch "red" has 46.
    // BrokenImportChangesNothing_data cuts such a file short.
    return QByteArray("ASEF") + U16(1) + U16(0) + U32(std::uint32_t(Blocks.size())) + Blocks.join();
}

} // namespace

// Lets the enums travel as test data columns, which hold their values in QVariants. The macro
// specialises a Qt template and has to stand at global scope, after the anonymous namespace is
// closed.
Q_DECLARE_METATYPE(TCommand)
Q_DECLARE_METATYPE(TSaveChangesAnswer)

class tst_PaletteFileCommands : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs the private slots in the order declared here. A slot ending in _data is not a
    // test: it is called before the slot of the same name without the ending and supplies its
    // rows, so the two names must be kept in step.
    void OpenJsonFillsRowsAndInfo();
    void OpenIniAndSaveRewritesAsJson();
    void PalettesOfOtherToolsOpenUntitled_data();
    void PalettesOfOtherToolsOpenUntitled();
    void BrokenFileKeepsRowsAndGoesUntitled_data();
    void BrokenFileKeepsRowsAndGoesUntitled();
    void NonAsciiPathLoadsAndSaves();
    void LoadClearsModifiedAndHistory();
    void SaveOnUntitledAsksForAFile();
    void SaveOnUntitledCancelledChangesNothing();
    void SaveTwiceWritesInPlaceWithoutDialog();
    void SaveAsMakesTheNewFileCurrent();
    void SaveWritesIndentedJsonOfOneGroup();
    void SaveClearsModifiedUndoBringsItBack();
    void InfoEditSetsModified();
    void NewPaletteEmptiesRowsKeepsInfo();
    void FailedSaveChangesNothing_data();
    void FailedSaveChangesNothing();
    void LongNamesWithControlCharactersSurviveASave();
    void UnsavedChangesQuestion_data();
    void UnsavedChangesQuestion();
    void YesOnUntitledCancelledInTheDialogCancels();
    void UnmodifiedPaletteAsksNothing_data();
    void UnmodifiedPaletteAsksNothing();
    void UsedFilesAreReported();
    void ImportReplacesRowsAndStaysUntitled();
    void ImportReportsSwatchesItCouldNotKeep_data();
    void ImportReportsSwatchesItCouldNotKeep();
    void ImportAddAppendsTheColorsAsOneStep();
    void ImportCancelledAtTheQuestionChangesNothing();
    void BrokenImportChangesNothing_data();
    void BrokenImportChangesNothing();
    void ExportWritesTheChosenFormat_data();
    void ExportWritesTheChosenFormat();
    void ExportTakesTheFormatFromTheSuffix_data();
    void ExportTakesTheFormatFromTheSuffix();
    void CancelledExportWritesNothing();
    void FailedExportChangesNothing();
    void ExportSuffixIsAddedWhenMissing_data();
    void ExportSuffixIsAddedWhenMissing();
};

// The file has two groups, and the grid shows their colours as one list in file order. The comment
// checks both sides of the info page: the editor shows "a\nb", while Info() still returns the
// file's "a\r\nb", so a later save does not alter the line breaks.
void tst_PaletteFileCommands::OpenJsonFillsRowsAndInfo()
{
    TFixture f;
    const QString p = f.Write(QStringLiteral("warm.hueset"), QByteArray(R"({
	"PaletteInfo": {"Author": "Ann", "Name": "Warm", "Comment": "a\r\nb"},
	"Palette": {
		"ColorGroup_0": {"Name": "A", "Colors": [["#FF0000", "red"], ["#FF8000", "orange"]]},
		"ColorGroup_1": {"Name": "B", "Colors": [["#FFFF00", "yellow"]]}
	}
})"));
    QVERIFY(f.Files.LoadPaletteFromFile(p));
    QCOMPARE(Names(f.Model), (QStringList{"red", "orange", "yellow"}));
    QCOMPARE(f.Info.edInfoName->text(), QStringLiteral("Warm"));
    QCOMPARE(f.Info.edInfoAuthor->text(), QStringLiteral("Ann"));
    QCOMPARE(f.Info.meInfoComment->toPlainText(), QStringLiteral("a\nb"));
    QCOMPARE(f.Info.Info().Comment, QStringLiteral("a\r\nb"));
    QCOMPARE(f.FileName, p);
    QVERIFY(f.Dialogs.Errors.isEmpty());
}

// An INI palette, unlike a GIMP one, stays the current file after loading. Save therefore writes
// to the same path without a dialog and replaces the content with JSON, although the name still
// ends in .ini.
void tst_PaletteFileCommands::OpenIniAndSaveRewritesAsJson()
{
    TFixture f;
    const QString p =
        f.Write(QStringLiteral("old.ini"),
                "[Color_1]\r\nName=Sky\r\nColor=#3399FF\r\n\r\n[Color_2]\r\nName=Sea\r\nColor=#003366\r\n");
    QVERIFY(f.Files.LoadPaletteFromFile(p));
    QCOMPARE(Names(f.Model), (QStringList{"Sky", "Sea"}));
    QVERIFY(f.Files.actSavePaletteExecute());
    QVERIFY(f.Dialogs.SaveFolders.isEmpty());
    const QByteArray saved = ReadAll(p);
    QVERIFY(saved.startsWith("{\n\t\"FormatInfo\""));
    QCOMPARE(TColorPalette::DetectPaletteDataType(QByteArrayView(saved), 5), pdtJson);
    QCOMPARE(ReadRows(p), (TRows{{RgbToColor(0x33, 0x99, 0xFF), QStringLiteral("Sky")},
                                 {RgbToColor(0x00, 0x33, 0x66), QStringLiteral("Sea")}}));
}

void tst_PaletteFileCommands::PalettesOfOtherToolsOpenUntitled_data()
{
    QTest::addColumn<QString>("Name");
    const QStringList names = QDir(SharedPalettes).entryList({QStringLiteral("*.gpl")}, QDir::Files);
    // Without this a missing or empty folder would yield no rows of data, and nothing would show
    // that no real palette had been tried.
    QVERIFY2(names.size() >= 3, qPrintable(SharedPalettes));
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void tst_PaletteFileCommands::PalettesOfOtherToolsOpenUntitled()
{
    QFETCH(QString, Name);
    TFixture f;
    // Gives the failure branch rows that must be kept, and a file on disk that must survive the
    // load of another one.
    const QString own = f.OpenTwoRows();
    // Works on a copy in the temporary folder, so the palettes in the repository are not touched
    // whatever the commands do.
    const QString p = f.Write(Name, ReadAll(SharedPalettes + QLatin1Char('/') + Name));
    QVERIFY(!ReadAll(p).isEmpty());
    const bool loaded = f.Files.LoadPaletteFromFile(p);
    // Either rows or the message with the rows kept; never a crash. Rows of another
    // program's file are untitled, so a Save cannot write JSON over that file.
    if (loaded) {
        QVERIFY(f.Model.RowCount() > 0);
        QVERIFY(f.FileName.isEmpty());
        QVERIFY(!f.Commands.Modified());
    } else {
        QCOMPARE(f.Dialogs.Errors, QStringList{CouldNotLoadMessage(p)});
        QCOMPARE(Names(f.Model), (QStringList{"black", "white"}));
        QVERIFY(f.FileName.isEmpty());
    }
    // The previously open file must still hold its two rows, whichever way the load went.
    QCOMPARE(ReadRows(own).size(), 2u);
}

void tst_PaletteFileCommands::BrokenFileKeepsRowsAndGoesUntitled_data()
{
    QTest::addColumn<QString>("Kind");
    QTest::newRow("syntax error") << QStringLiteral("syntax");
    QTest::newRow("0 bytes") << QStringLiteral("empty");
    QTest::newRow("vanished") << QStringLiteral("vanished");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("text member is an object") << QStringLiteral("object");
    QTest::newRow("binary") << QStringLiteral("binary");
}

// A failed load shows a message and returns false. It keeps the rows and the info texts but clears
// the file name, so the next Save has to ask for a file instead of writing the old rows to the
// path that was current before.
void tst_PaletteFileCommands::BrokenFileKeepsRowsAndGoesUntitled()
{
    QFETCH(QString, Kind);
    TFixture f;
    const QString own = f.OpenTwoRows();
    const QByteArray ownBytes = ReadAll(own);
    // Differs from the loaded name "Two", so the check below can tell a kept text from one that
    // was filled in again from a file.
    f.Info.edInfoName->setText(QStringLiteral("kept"));
    QString p = f.Path(QStringLiteral("broken.hueset"));
    // "vanished" has no branch here: nothing is created, and the path in p does not exist. The
    // binary content is given an explicit length because it begins with a zero byte, at which a
    // plain C string would end.
    if (Kind == QLatin1String("syntax"))
        f.Write(QStringLiteral("broken.hueset"),
                "{\n\t\"Palette\": {\n\t\t\"ColorGroup_0\": {\"Colors\": [[\"#FF0000\"");
    else if (Kind == QLatin1String("empty"))
        f.Write(QStringLiteral("broken.hueset"), QByteArray());
    else if (Kind == QLatin1String("folder"))
        QVERIFY(QDir(f.Dir.path()).mkdir(QStringLiteral("broken.hueset")));
    else if (Kind == QLatin1String("object"))
        f.Write(QStringLiteral("broken.hueset"), R"({"PaletteInfo": {"Name": {"x": 1}}, "Palette": {}})");
    else if (Kind == QLatin1String("binary"))
        f.Write(QStringLiteral("broken.hueset"), QByteArray("\x00\xFF\xFE{[\x01", 7).repeated(100));
    // The box keeps its text; the log says why.
    const QString why = Kind == QLatin1String("folder")     ? QStringLiteral("It is not a regular file\\.$")
                        : Kind == QLatin1String("vanished") ? QStringLiteral("No such file or directory$")
                                                            : QStringLiteral(".+$");
    // Has to be registered before the load. QtTest then swallows the matching warning and fails
    // the test if it never comes. The path is escaped because its dots and other special
    // characters would otherwise act as pattern syntax.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("^Could not load " + QRegularExpression::escape(p) + ": .*" + why));
    QVERIFY(!f.Files.LoadPaletteFromFile(p));
    // Spells the message out instead of calling CouldNotLoadMessage as other tests do, so a change
    // of its wording is noticed here.
    QCOMPARE(f.Dialogs.Errors,
             QStringList{QStringLiteral("Could not load the color palette from the file \"%1\".").arg(p)});
    QCOMPARE(Names(f.Model), (QStringList{"black", "white"}));
    QCOMPARE(f.Info.edInfoName->text(), QStringLiteral("kept"));
    QVERIFY(f.FileName.isEmpty()); // the title says "UNTITLED"
    QCOMPARE(ReadAll(own), ownBytes);
}

// Folder, file and colour names all hold characters outside ASCII. The load must find the file,
// Save must write to the same path (1 row plus 1 added gives 2), and the error for a missing file
// must show its name undamaged.
void tst_PaletteFileCommands::NonAsciiPathLoadsAndSaves()
{
    TFixture f;
    QVERIFY(QDir(f.Dir.path()).mkdir(QStringLiteral("Farben ä ü 色")));
    const QString p = f.Path(QStringLiteral("Farben ä ü 色/Grün – 緑.hueset"));
    QVERIFY(
        WriteAll(p, JsonPalette(QStringLiteral("Grün"), {{RgbToColor(0, 128, 0), QStringLiteral("grün")}})));
    QVERIFY(f.Files.LoadPaletteFromFile(p));
    QCOMPARE(Names(f.Model), QStringList{QStringLiteral("grün")});
    f.Change();
    QVERIFY(f.Files.actSavePaletteExecute());
    QCOMPARE(ReadRows(p).size(), 2u);
    const QString missing = f.Path(QStringLiteral("Farben ä ü 色/fehlt ö.hueset"));
    QVERIFY(!f.Files.LoadPaletteFromFile(missing));
    QCOMPARE(f.Dialogs.Errors, QStringList{CouldNotLoadMessage(missing)});
}

void tst_PaletteFileCommands::LoadClearsModifiedAndHistory()
{
    TFixture f;
    f.Change();
    QVERIFY(f.Commands.Modified());
    f.OpenTwoRows();
    QVERIFY(!f.Commands.Modified());
    QVERIFY(!f.Commands.UndoStack()->canUndo());
}

void tst_PaletteFileCommands::SaveOnUntitledAsksForAFile()
{
    TFixture f;
    f.Change();
    f.Dialogs.SaveFileName = f.Path(QStringLiteral("new.hueset"));
    QVERIFY(f.Files.actSavePaletteExecute());
    // One entry means the dialog was opened once, and its value is the folder it started in: with
    // no current file, the folder handed to the commands at construction.
    QCOMPARE(f.Dialogs.SaveFolders, QStringList{f.Dir.path()});
    QCOMPARE(f.FileName, f.Dialogs.SaveFileName);
    QCOMPARE(ReadRows(f.FileName).size(), 1u);
    QVERIFY(!f.Commands.Modified());
}

// SaveFileName is left unset, which stands for a cancelled dialog. The command must report false,
// and the folder must stay empty, so no file may be created before the dialog has been answered.
void tst_PaletteFileCommands::SaveOnUntitledCancelledChangesNothing()
{
    TFixture f;
    f.Change();
    QVERIFY(!f.Files.actSavePaletteExecute());
    QCOMPARE(f.Dialogs.SaveFolders.size(), 1);
    QVERIFY(f.FileName.isEmpty());
    QVERIFY(f.Commands.Modified());
    QVERIFY(QDir(f.Dir.path()).isEmpty());
}

void tst_PaletteFileCommands::SaveTwiceWritesInPlaceWithoutDialog()
{
    TFixture f;
    const QString p = f.OpenTwoRows();
    f.Change();
    QVERIFY(f.Files.actSavePaletteExecute());
    QCOMPARE(ReadRows(p).size(), 3u);
    f.Change();
    QVERIFY(f.Files.actSavePaletteExecute());
    QCOMPARE(ReadRows(p).size(), 4u);
    QVERIFY(f.Dialogs.SaveFolders.isEmpty());
    // The folder listing shows that writing in place leaves no backup or temporary file in plain
    // view beside the palette.
    QCOMPARE(QDir(f.Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("two.hueset")});
}

// After Save As, plain Save must follow the new file. The copy first gets 3 rows and then 4
// without a second dialog, while the old file keeps its bytes both times.
void tst_PaletteFileCommands::SaveAsMakesTheNewFileCurrent()
{
    TFixture f;
    const QString old = f.OpenTwoRows();
    const QByteArray oldBytes = ReadAll(old);
    f.Change();
    f.Dialogs.SaveFileName = f.Path(QStringLiteral("copy.hueset"));
    QVERIFY(f.Files.actSaveAsExecute());
    QCOMPARE(f.FileName, f.Dialogs.SaveFileName);
    QCOMPARE(ReadAll(old), oldBytes);
    f.Change();
    QVERIFY(f.Files.actSavePaletteExecute());
    QCOMPARE(ReadRows(f.Dialogs.SaveFileName).size(), 4u);
    QCOMPARE(ReadAll(old), oldBytes);
    QCOMPARE(f.Dialogs.SaveFolders.size(), 1);
}

// Pins the file format byte for byte: tab indentation, member order, upper-case colour digits and
// the closing newline. Colour (255, 128, 0) must appear as #FF8000. The .txt name shows that the
// suffix does not affect what a save writes. A new application version string changes the expected
// text too.
void tst_PaletteFileCommands::SaveWritesIndentedJsonOfOneGroup()
{
    TFixture f;
    f.Model.SetRows({{RgbToColor(255, 128, 0), QStringLiteral("o")}});
    f.Info.SetInfo({QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("C")});
    const QString p = f.Path(QStringLiteral("out.txt"));
    f.Files.SavePaletteToFile(p);
    const QByteArray expected =
        "{\n"
        "\t\"FormatInfo\": {\n\t\t\"Version\": \"1.0\"\n\t},\n"
        "\t\"AppInfo\": {\n\t\t\"Name\": \"Hueset\",\n\t\t\"Version\": \"1.0 BETA 2\"\n\t},\n"
        "\t\"PaletteInfo\": {\n\t\t\"Author\": \"A\",\n\t\t\"Name\": \"N\",\n"
        "\t\t\"Comment\": \"C\"\n\t},\n"
        "\t\"Palette\": {\n\t\t\"ColorGroup_0\": {\n\t\t\t\"Name\": \"Group1\",\n"
        "\t\t\t\"Colors\": [\n\t\t\t\t[\n\t\t\t\t\t\"#FF8000\",\n\t\t\t\t\t\"o\"\n"
        "\t\t\t\t]\n\t\t\t]\n\t\t}\n\t}\n}\n";
    QCOMPARE(ReadAll(p), expected);
}

// Saving marks a position in the undo history and does not clear it. Undo steps away from the
// saved state and makes the palette modified; redo returns to exactly that state and makes it
// unmodified again.
void tst_PaletteFileCommands::SaveClearsModifiedUndoBringsItBack()
{
    TFixture f;
    f.OpenTwoRows();
    f.Change();
    QVERIFY(f.Files.actSavePaletteExecute());
    QVERIFY(!f.Commands.Modified());
    f.Commands.UndoStack()->undo();
    QVERIFY(f.Commands.Modified());
    f.Commands.UndoStack()->redo();
    QVERIFY(!f.Commands.Modified());
}

void tst_PaletteFileCommands::InfoEditSetsModified()
{
    TFixture f;
    const QString p = f.OpenTwoRows();
    // Uses key events instead of setText, as a user would edit the field. The letter lands after
    // the loaded text, hence "Author of Twox" below.
    QTest::keyClicks(f.Info.edInfoAuthor, QStringLiteral("x"));
    QVERIFY(f.Commands.Modified());
    QVERIFY(f.Files.actSavePaletteExecute());
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromFile(p));
    QCOMPARE(palette.Author(), QStringLiteral("Author of Twox"));
    QCOMPARE(palette.Comment(), QStringLiteral("line 1\r\nline 2"));
    QVERIFY(!f.Commands.Modified());
}

void tst_PaletteFileCommands::NewPaletteEmptiesRowsKeepsInfo()
{
    TFixture f;
    f.OpenTwoRows();
    f.Change();
    // The added row makes the palette modified, so New asks first; No lets it go on without
    // saving.
    f.Dialogs.SaveChangesAnswer = TSaveChangesAnswer::No;
    QVERIFY(f.Files.actNewPaletteExecute());
    QCOMPARE(f.Model.RowCount(), 0);
    QVERIFY(f.FileName.isEmpty());
    QVERIFY(!f.Commands.Modified());
    QVERIFY(!f.Commands.UndoStack()->canUndo());
    QCOMPARE(f.Info.edInfoName->text(), QStringLiteral("Two"));
}

void tst_PaletteFileCommands::FailedSaveChangesNothing_data()
{
    QTest::addColumn<QString>("How");
    QTest::newRow("folder under a regular file") << QStringLiteral("file");
    QTest::newRow("disk full (file size limit)") << QStringLiteral("full");
    QTest::newRow("missing folder") << QStringLiteral("missing");
}

// A save that fails must raise EFileError and leave everything as it was: the old file's bytes,
// the current name, the rows, the modified state and the folder's contents. The three targets fail
// at different points: a path below a regular file, a folder that does not exist, and a write that
// stops part way through.
void tst_PaletteFileCommands::FailedSaveChangesNothing()
{
    QFETCH(QString, How);
    TFixture f;
    const QString old = f.OpenTwoRows();
    const QByteArray oldBytes = ReadAll(old);
    // Each name has at least 39 characters, so the names alone come to more than 78000 bytes, far
    // beyond the 4096 allowed below. The write thus fails in the middle and not at opening.
    for (int i = 0; i < 2000; ++i)
        f.Commands.ngAddColor(i, QStringLiteral("a longer colour name to fill the file %1").arg(i));
    QString target = old;
    if (How == QLatin1String("file"))
        target = old + QStringLiteral("/inside.hueset");
    else if (How == QLatin1String("missing"))
        target = f.Path(QStringLiteral("no/such/folder.hueset"));
    const TRows rows = f.Model.Rows();
    // The limit applies to the whole process, so the former value is kept to be put back before
    // any later test writes a file.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    if (How == QLatin1String("full")) {
        // Exceeding the limit sends SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write call returns an error instead, which the save code can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Copies the old limits and lowers only the soft one. The hard limit stays, so an ordinary
        // process may raise the soft limit again afterwards.
        rlimit small = saved;
        small.rlim_cur = 4096;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
    // The outcome is only recorded here and checked after the limit is restored. A failing QVERIFY
    // returns from the function at once and would leave the small limit in force for the tests
    // that follow.
    bool raised = false;
    try {
        f.Files.SavePaletteToFile(target);
    } catch (const EFileError &error) {
        raised = !error.Message().isEmpty();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(raised);
    QCOMPARE(ReadAll(old), oldBytes);
    QCOMPARE(f.FileName, old);
    QVERIFY(f.Model.Rows() == rows);
    QCOMPARE(f.Model.RowCount(), 2002);
    QVERIFY(f.Commands.Modified());
    // Hidden files are listed too, so a half-written temporary file with a leading dot would be
    // found.
    QStringList left = QDir(f.Dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{QStringLiteral("two.hueset")});
}

// Names of 100000 characters, line breaks, a zero character, quotes and backslashes must survive
// the JSON escaping. The same texts pass through the info page, so Info() must return them whole,
// even though its name and author are shown in single-line fields.
void tst_PaletteFileCommands::LongNamesWithControlCharactersSurviveASave()
{
    TFixture f;
    QString longText(100000, QLatin1Char('z'));
    longText[50000] = QLatin1Char('\n');
    const QString control = QStringLiteral("tab\there\r\nbell") + QChar(0x0007) + QChar(0x0000) +
                            QStringLiteral("\"quote\\back") + QChar(0x001F);
    const TRows rows{{clBlack, longText}, {clWhite, control}, {clGray, QStringLiteral("plain")}};
    f.Model.SetRows(rows);
    f.Info.SetInfo({control, longText, control});
    const QString p = f.Path(QStringLiteral("odd.hueset"));
    f.Files.SavePaletteToFile(p);
    QCOMPARE(ReadRows(p), rows);
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromFile(p));
    QCOMPARE(palette.PaletteName(), control);
    QCOMPARE(palette.Author(), longText);
    QCOMPARE(palette.Comment(), control);
    // Reopened through the commands, the same rows again.
    TFixture g;
    QVERIFY(g.Files.LoadPaletteFromFile(p));
    QCOMPARE(g.Model.Rows(), rows);
}

// Crosses 5 commands, titled or untitled, and 3 answers into 30 rows. Only Cancel stops a command,
// and only Yes saves, whichever command was given.
void tst_PaletteFileCommands::UnsavedChangesQuestion_data()
{
    QTest::addColumn<TCommand>("Command");
    QTest::addColumn<TSaveChangesAnswer>("Answer");
    QTest::addColumn<bool>("Titled");
    QTest::addColumn<bool>("GoesOn");
    QTest::addColumn<bool>("Saved");
    const struct {
        TCommand Command;
        const char *Name;
    } commands[] = {{cmdOpen, "open"},
                    {cmdNew, "new"},
                    {cmdDrop, "drop"},
                    {cmdQuit, "exit/close"},
                    {cmdImport, "import"}};
    for (const auto &c : commands) {
        for (bool titled : {true, false}) {
            const char *t = titled ? "titled" : "untitled";
            QTest::addRow("%s, %s, Yes", c.Name, t)
                << c.Command << TSaveChangesAnswer::Yes << titled << true << true;
            QTest::addRow("%s, %s, No", c.Name, t)
                << c.Command << TSaveChangesAnswer::No << titled << true << false;
            QTest::addRow("%s, %s, Cancel", c.Name, t)
                << c.Command << TSaveChangesAnswer::Cancel << titled << false << false;
        }
    }
}

// Before the command runs the palette has 3 rows if titled or 1 if untitled, and it is always
// modified. All the dialogs are scripted whichever command is tested, so one that opens the wrong
// dialog or opens it too early shows up in the recorded calls.
void tst_PaletteFileCommands::UnsavedChangesQuestion()
{
    QFETCH(TCommand, Command);
    QFETCH(TSaveChangesAnswer, Answer);
    QFETCH(bool, Titled);
    QFETCH(bool, GoesOn);
    QFETCH(bool, Saved);
    TFixture f;
    const QString other = f.Write(QStringLiteral("other.hueset"),
                                  JsonPalette(QStringLiteral("Other"), {{clRed, QStringLiteral("red")}}));
    // Stays empty for an untitled palette and so doubles as the expected FileName after Cancel.
    QString current;
    if (Titled)
        current = f.OpenTwoRows();
    f.Change();
    const TRows before = f.Model.Rows();
    const QString saveTo = f.Path(QStringLiteral("chosen.hueset"));
    f.Dialogs.SaveChangesAnswer = Answer;
    f.Dialogs.SaveFileName = saveTo;
    f.Dialogs.OpenFileName = other;
    f.Dialogs.ImportFileName = other;
    bool result = false;
    switch (Command) {
    case cmdOpen:
        result = f.Files.actOpenPaletteExecute();
        break;
    case cmdNew:
        result = f.Files.actNewPaletteExecute();
        break;
    case cmdDrop:
        result = f.Files.FormDropFilesDropFiles({other});
        break;
    case cmdQuit:
        result = f.Files.QueryUnsavedChanges();
        break;
    case cmdImport:
        result = f.Files.actImportPaletteExecute();
        break;
    }
    QCOMPARE(f.Dialogs.SaveChangesAsked, 1);
    QCOMPARE(result, GoesOn);
    // Yes saves to the current file, or through the save dialog while untitled.
    const QString savedTo = Titled ? current : saveTo;
    // The save dialog may appear in just one combination, Yes on an untitled palette; a titled one
    // is saved to its own file without it.
    QCOMPARE(f.Dialogs.SaveFolders.size(), Saved && !Titled ? 1 : 0);
    // After Yes the file holds the rows from before the command, including the change. Otherwise a
    // titled file still has its 2 original rows, and for an untitled palette the scripted target
    // must not have been created.
    if (Saved)
        QCOMPARE(ReadRows(savedTo), before);
    else if (Titled)
        QCOMPARE(ReadRows(current).size(), 2u);
    else
        QVERIFY(!QFile::exists(saveTo));
    // On Cancel the question must have come before the open dialog, so no open dialog may have
    // been recorded. Import is exempt because its file is chosen before the question.
    if (!GoesOn) {
        QCOMPARE(f.Model.Rows(), before);
        QVERIFY(f.Commands.Modified());
        QCOMPARE(f.FileName, current);
        QVERIFY(f.Dialogs.OpenFolders.isEmpty());
        // Import asks once it knows the file replaces the palette.
        if (Command != cmdImport)
            QVERIFY(f.Dialogs.ImportFolders.isEmpty());
        return;
    }
    switch (Command) {
    case cmdOpen:
    case cmdDrop:
        QCOMPARE(Names(f.Model), QStringList{QStringLiteral("red")});
        QCOMPARE(f.FileName, other);
        break;
    case cmdNew:
        QCOMPARE(f.Model.RowCount(), 0);
        QVERIFY(f.FileName.isEmpty());
        break;
    case cmdQuit:
        QCOMPARE(f.Model.Rows(), before);
        break;
    case cmdImport:
        QCOMPARE(Names(f.Model), QStringList{QStringLiteral("red")});
        QVERIFY(f.FileName.isEmpty());
        break;
    }
    // Exit is left out because it neither loads nor empties anything: after No, the change is
    // still there and still unsaved.
    if (Command != cmdQuit)
        QVERIFY(!f.Commands.Modified());
}

// Answering Yes and then cancelling the save dialog must count as Cancel, or the changes would be
// lost even though the user asked to keep them. The three commands run one after another on the
// same state, so each must leave the rows and the modified state intact for the next.
void tst_PaletteFileCommands::YesOnUntitledCancelledInTheDialogCancels()
{
    TFixture f;
    f.Change();
    f.Dialogs.SaveChangesAnswer = TSaveChangesAnswer::Yes;
    f.Dialogs.SaveFileName.clear();
    f.Dialogs.OpenFileName = f.OpenTwoRows();
    f.Change();
    // Makes the loaded and changed palette untitled by hand, so that saving it needs the dialog,
    // which is scripted as cancelled.
    f.FileName.clear();
    const TRows before = f.Model.Rows();
    QVERIFY(!f.Files.actNewPaletteExecute());
    QVERIFY(!f.Files.actOpenPaletteExecute());
    QVERIFY(!f.Files.QueryUnsavedChanges());
    QCOMPARE(f.Model.Rows(), before);
    QVERIFY(f.Commands.Modified());
    QVERIFY(f.Dialogs.OpenFolders.isEmpty());
}

void tst_PaletteFileCommands::UnmodifiedPaletteAsksNothing_data()
{
    QTest::addColumn<TCommand>("Command");
    QTest::newRow("open") << cmdOpen;
    QTest::newRow("new") << cmdNew;
    QTest::newRow("drop") << cmdDrop;
    QTest::newRow("exit/close") << cmdQuit;
    QTest::newRow("import") << cmdImport;
}

void tst_PaletteFileCommands::UnmodifiedPaletteAsksNothing()
{
    QFETCH(TCommand, Command);
    TFixture f;
    const QString p = f.OpenTwoRows();
    f.Dialogs.OpenFileName = p;
    f.Dialogs.ImportFileName = p;
    bool result = false;
    switch (Command) {
    case cmdOpen:
        result = f.Files.actOpenPaletteExecute();
        QCOMPARE(f.Dialogs.OpenFolders, QStringList{f.Dir.path()});
        break;
    case cmdNew:
        result = f.Files.actNewPaletteExecute();
        break;
    case cmdDrop:
        // Only the first dropped file counts. The second path does not exist, so an attempt to
        // load it as well would end in an error.
        result = f.Files.FormDropFilesDropFiles({p, f.Path(QStringLiteral("second"))});
        break;
    case cmdQuit:
        result = f.Files.QueryUnsavedChanges();
        break;
    case cmdImport:
        result = f.Files.actImportPaletteExecute();
        QCOMPARE(f.Dialogs.ImportFolders, QStringList{f.Dir.path()});
        break;
    }
    QVERIFY(result);
    QCOMPARE(f.Dialogs.SaveChangesAsked, 0);
}

// Two signals from three calls: the successful load and the save are reported, and the load of a
// missing file is not. The spy is created before OpenTwoRows so that this load is counted.
// Dropping an empty list must return false.
void tst_PaletteFileCommands::UsedFilesAreReported()
{
    TFixture f;
    QSignalSpy used(&f.Files, &TPaletteFileCommands::PaletteFileUsed);
    const QString p = f.OpenTwoRows();
    f.Files.LoadPaletteFromFile(f.Path(QStringLiteral("missing.hueset")));
    f.Files.SavePaletteToFile(f.Path(QStringLiteral("saved.hueset")));
    QCOMPARE(used.count(), 2);
    QCOMPARE(used[0][0].toString(), p);
    QCOMPARE(used[1][0].toString(), f.Path(QStringLiteral("saved.hueset")));
    QVERIFY(!f.Files.FormDropFilesDropFiles({}));
}

void tst_PaletteFileCommands::ImportReplacesRowsAndStaysUntitled()
{
    TFixture f;
    f.OpenTwoRows();
    // Created after OpenTwoRows, so the count of 0 below concerns the import alone: an imported
    // file is not reported as a used palette file.
    QSignalSpy used(&f.Files, &TPaletteFileCommands::PaletteFileUsed);
    f.Dialogs.ImportFileName = f.Write(QStringLiteral("warm.gpl"), GimpPalette);
    QVERIFY(f.Files.actImportPaletteExecute());
    QCOMPARE(f.Dialogs.ImportFolders, QStringList{f.Dir.path()});
    QCOMPARE(f.Model.Rows(), GimpRows);
    QCOMPARE(f.Info.edInfoName->text(), QStringLiteral("Warm"));
    // Save must not write JSON over the GIMP file: untitled, and nothing to lose on close.
    QVERIFY(f.FileName.isEmpty());
    QVERIFY(!f.Commands.Modified());
    QVERIFY(!f.Commands.UndoStack()->canUndo());
    QVERIFY(f.Dialogs.Errors.isEmpty());
    QVERIFY(f.Dialogs.Messages.isEmpty());
    QCOMPARE(used.size(), 0);
    QCOMPARE(ReadAll(f.Dialogs.ImportFileName), GimpPalette);
    // The scripted dialog records the file and the number of colours it was told about, here the
    // path followed by ": 2".
    QCOMPARE(f.Dialogs.ImportModeQuestions,
             QStringList{QStringLiteral("%1: %2").arg(f.Dialogs.ImportFileName).arg(GimpRows.size())});
    // Cancelled in the dialog: nothing happens.
    f.Change();
    // An empty name stands for a cancelled file dialog. The answer No is set so that a command
    // which wrongly went on would discard the rows, and the count of 3 would show it.
    f.Dialogs.ImportFileName.clear();
    f.Dialogs.SaveChangesAnswer = TSaveChangesAnswer::No;
    QVERIFY(!f.Files.actImportPaletteExecute());
    QCOMPARE(f.Model.RowCount(), 3);
    QVERIFY(f.Commands.Modified());
}

void tst_PaletteFileCommands::ImportReportsSwatchesItCouldNotKeep_data()
{
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<QStringList>("Messages");
    const QByteArray red = AseSwatch(QStringLiteral("red"), "RGB ", {1, 0, 0});
    // Full cyan and magenta without yellow or black leave only blue: red is (1 - 1) * (1 - 0) = 0
    // and blue is (1 - 0) * (1 - 0) = 1, so the imported row is (0, 0, 255).
    const QByteArray blue = AseSwatch(QStringLiteral("blue"), "CMYK", {1, 1, 0, 0});
    const QByteArray odd = AseSwatch(QStringLiteral("odd"), "XYZ ", {0.1f, 0.2f, 0.3f});
    // Every row keeps red and blue in that order and varies only the swatches with an unknown
    // model. The test can therefore compare with one fixed list, and the messages cover none, the
    // singular and the plural.
    QTest::newRow("none dropped") << AseFile({red, blue}) << QStringList();
    QTest::newRow("one dropped") << AseFile({red, odd, blue})
                                 << QStringList{"1 swatch could not be kept (unknown colour model)."};
    QTest::newRow("two dropped") << AseFile({odd, red, blue, odd})
                                 << QStringList{"2 swatches could not be kept (unknown colour model)."};
}

void tst_PaletteFileCommands::ImportReportsSwatchesItCouldNotKeep()
{
    QFETCH(QByteArray, Bytes);
    QFETCH(QStringList, Messages);
    TFixture f;
    f.Files.ImportPaletteFromFile(f.Write(QStringLiteral("swatches.ase"), Bytes));
    QCOMPARE(f.Model.Rows(), (TRows{{RgbToColor(255, 0, 0), QStringLiteral("red")},
                                    {RgbToColor(0, 0, 255), QStringLiteral("blue")}}));
    QCOMPARE(f.Dialogs.Messages, Messages);
    QVERIFY(f.Dialogs.Errors.isEmpty());
    QVERIFY(f.FileName.isEmpty());
}

// Adding differs from replacing: the file name and info texts stay, and the palette becomes
// modified. The rows become black, white, red and sky blue. Since loading cleared the history, the
// import must be its only step, and undoing it returns to the saved state, so the palette counts
// as unmodified again.
void tst_PaletteFileCommands::ImportAddAppendsTheColorsAsOneStep()
{
    TFixture f;
    const QString own = f.OpenTwoRows();
    const TRows before = f.Model.Rows();
    f.Dialogs.ImportFileName = f.Write(QStringLiteral("warm.gpl"), GimpPalette);
    f.Dialogs.ImportAnswer = TImportAnswer::Add;
    QVERIFY(f.Files.actImportPaletteExecute());
    TRows expected = before;
    expected.insert(expected.end(), GimpRows.begin(), GimpRows.end());
    QCOMPARE(f.Model.Rows(), expected);
    // The palette stays this file's, with its texts, and has changed.
    QCOMPARE(f.FileName, own);
    QCOMPARE(f.Info.edInfoName->text(), QStringLiteral("Two"));
    QVERIFY(f.Commands.Modified());
    QCOMPARE(f.Dialogs.SaveChangesAsked, 0);
    // One step undoes it all.
    QCOMPARE(f.Commands.UndoStack()->count(), 1);
    QCOMPARE(f.Commands.UndoStack()->undoText(),
             GimpRows.size() == 1 ? QStringLiteral("Import color")
                                  : QStringLiteral("Import %1 colors").arg(GimpRows.size()));
    f.Commands.UndoStack()->undo();
    QCOMPARE(f.Model.Rows(), before);
    QVERIFY(!f.Commands.Modified());
    f.Commands.UndoStack()->redo();
    QCOMPARE(f.Model.Rows(), expected);
}

// The palette is modified, yet the question about unsaved changes must not appear: the choice
// between replacing and adding comes first, and Cancel there ends the command before anything
// could be lost.
void tst_PaletteFileCommands::ImportCancelledAtTheQuestionChangesNothing()
{
    TFixture f;
    const QString own = f.OpenTwoRows();
    f.Change();
    const TRows before = f.Model.Rows();
    f.Dialogs.ImportFileName = f.Write(QStringLiteral("warm.gpl"), GimpPalette);
    f.Dialogs.ImportAnswer = TImportAnswer::Cancel;
    QVERIFY(!f.Files.actImportPaletteExecute());
    QCOMPARE(f.Dialogs.ImportModeQuestions.size(), 1);
    QCOMPARE(f.Dialogs.SaveChangesAsked, 0);
    QCOMPARE(f.Model.Rows(), before);
    QCOMPARE(f.FileName, own);
    QVERIFY(f.Commands.Modified());
}

void tst_PaletteFileCommands::BrokenImportChangesNothing_data()
{
    QTest::addColumn<QString>("Kind");
    QTest::addColumn<QByteArray>("Bytes");
    // Explicit length again, as the data starts with a zero byte.
    QTest::newRow("binary") << "file" << QByteArray("\x00\x01\x02\xFFnot a palette", 18);
    QTest::newRow("0 bytes") << "file" << QByteArray();
    QTest::newRow("truncated ASE")
        << "file" << AseFile({AseSwatch(QStringLiteral("red"), "RGB ", {1, 0, 0})}).chopped(7);
    // The colour line breaks off after two of its three numbers, so the header is valid but no
    // colour can be read.
    QTest::newRow("GIMP header only") << "file" << QByteArray("GIMP Palette\n255 0");
    QTest::newRow("vanished") << "vanished" << QByteArray();
}

// Unlike LoadPaletteFromFile, which shows the message and returns false, a failed import throws
// EAppError with that message. The file is read before any question is asked, so both import
// answers must give the same result and no question may be recorded.
void tst_PaletteFileCommands::BrokenImportChangesNothing()
{
    QFETCH(QString, Kind);
    QFETCH(QByteArray, Bytes);
    TFixture f;
    const QString own = f.OpenTwoRows();
    f.Change();
    const TRows before = f.Model.Rows();
    const QString p = Kind == QLatin1String("file") ? f.Write(QStringLiteral("broken.gpl"), Bytes)
                                                    : f.Path(QStringLiteral("vanished.gpl"));
    f.Dialogs.SaveChangesAnswer = TSaveChangesAnswer::No;
    f.Dialogs.ImportFileName = p;
    for (const TImportAnswer answer : {TImportAnswer::Replace, TImportAnswer::Add}) {
        f.Dialogs.ImportAnswer = answer;
        try {
            f.Files.actImportPaletteExecute();
            QFAIL("the failed import raised no error");
        } catch (const EAppError &error) {
            QCOMPARE(error.Message(), CouldNotLoadMessage(p));
        }
    }
    // Nothing was asked of a file that is not a palette, and nothing was added.
    QVERIFY(f.Dialogs.ImportModeQuestions.isEmpty());
    QCOMPARE(f.Dialogs.SaveChangesAsked, 0);
    // The one step is the Change() above; neither of the two failed imports may add another.
    QCOMPARE(f.Commands.UndoStack()->count(), 1);
    QCOMPARE(f.Model.Rows(), before);
    QCOMPARE(f.FileName, own);
    QVERIFY(f.Commands.Modified());
    QCOMPARE(f.Info.edInfoName->text(), QStringLiteral("Two"));
}

void tst_PaletteFileCommands::ExportWritesTheChosenFormat_data()
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<QString>("Suffix");
    // The rows come from the list of export formats, so a new format is tested without an entry
    // here. If it cannot be read back, it has to join the text-only formats in the condition of
    // the test.
    for (const TPaletteFileFormatInfo &info : PaletteExportFormats())
        QTest::newRow(qPrintable(info.Name.toString())) << int(info.Format) << info.Suffix.toString();
}

void tst_PaletteFileCommands::ExportWritesTheChosenFormat()
{
    QFETCH(int, Format);
    QFETCH(QString, Suffix);
    const auto chosen = TPaletteFileFormat(Format);
    TFixture f;
    const QString own = f.OpenTwoRows();
    const QByteArray ownBytes = ReadAll(own);
    f.Change();
    const TRows rows = f.Model.Rows();
    // The name has no suffix, so the command has to append the one of the chosen format; the
    // checks below look for "out." plus that suffix and make sure plain "out" was not written.
    f.Dialogs.ExportTarget = {f.Path(QStringLiteral("out")), chosen};
    QVERIFY(f.Files.actExportPaletteExecute());
    QCOMPARE(f.Dialogs.ExportFolders, QStringList{f.Dir.path()});
    const QString written = f.Path(QStringLiteral("out.") + Suffix);
    QVERIFY(QFile::exists(written));
    QVERIFY(!QFile::exists(f.Path(QStringLiteral("out"))));

    TColorPalette expected;
    f.Model.SaveGridToColorPalette(expected, f.Info.Info());
    // The expected bytes come from the same encoder, so this shows that the right format and data
    // reached the file. Whether the content is right is checked by the next step.
    QCOMPARE(ReadAll(written), PaletteFileBytes(expected, chosen));
    if (chosen == TPaletteFileFormat::Css || chosen == TPaletteFileFormat::Tokens ||
        chosen == TPaletteFileFormat::Scss || chosen == TPaletteFileFormat::Tailwind) {
        // Not read back; the colours are there.
        for (const char *html : {"#000000", "#ffffff", "#010203"})
            QVERIFY2(ReadAll(written).toLower().contains(html), html);
    } else {
        TRows read = ReadRows(written);
        if (chosen == TPaletteFileFormat::Hex) {
            // A hex list holds colours only.
            TRows colours = rows;
            for (TPaletteRow &row : colours)
                row.Name.clear();
            QCOMPARE(read, colours);
        } else {
            QCOMPARE(read, rows);
        }
    }
    // The current file and the modified state stay as they were, whichever it was.
    QCOMPARE(f.FileName, own);
    QVERIFY(f.Commands.Modified());
    QCOMPARE(ReadAll(own), ownBytes);
    // Repeats the export from an unmodified state. The run above showed that exporting does not
    // clear the modified state; this one shows that it does not set it either.
    f.Commands.MarkSaved();
    f.Files.ExportPaletteToFile(written, chosen);
    QVERIFY(!f.Commands.Modified());
    QCOMPARE(f.FileName, own);
}

// A question is expected only if the suffix belongs to a known format that does not fit the chosen
// one. Tailwind accepts .css and tokens accept .json, so these pass without one. An unknown suffix
// such as .txt is kept and the chosen format is written. Questions are recorded as the file name,
// the suffix's format and then the chosen one.
void tst_PaletteFileCommands::ExportTakesTheFormatFromTheSuffix_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<TPaletteFileFormat>("Chosen");
    QTest::addColumn<int>("Answer"); // 1: the suffix's format, 0: the chosen one, -1: cancel
    QTest::addColumn<QString>("Question");
    QTest::addColumn<QString>("Written"); // file name; empty: nothing written
    QTest::addColumn<TPaletteFileFormat>("Format");
    using F = TPaletteFileFormat;
    QTest::newRow("agree") << "out.gpl" << F::Gpl << 1 << ""
                           << "out.gpl" << F::Gpl;
    QTest::newRow("agree, upper case") << "OUT.SCSS" << F::Scss << 1 << ""
                                       << "OUT.SCSS" << F::Scss;
    QTest::newRow("tailwind takes .css") << "theme.css" << F::Tailwind << 1 << ""
                                         << "theme.css" << F::Tailwind;
    QTest::newRow("tokens take .json") << "t.json" << F::Tokens << 1 << ""
                                       << "t.json" << F::Tokens;
    QTest::newRow("no suffix: the filter's") << "out" << F::Ase << 1 << ""
                                             << "out.ase" << F::Ase;
    QTest::newRow("unknown suffix: the filter's") << "out.txt" << F::Hex << 1 << ""
                                                  << "out.txt" << F::Hex;
    QTest::newRow("disagree: suffix") << "out.gpl" << F::Css << 1 << "out.gpl: gpl, css"
                                      << "out.gpl" << F::Gpl;
    QTest::newRow("disagree: chosen") << "out.gpl" << F::Css << 0 << "out.gpl: gpl, css"
                                      << "out.gpl" << F::Css;
    QTest::newRow("disagree: cancel") << "out.scss" << F::Hex << -1 << "out.scss: scss, hex"
                                      << "" << F::Hex;
    QTest::newRow("css name, tokens chosen") << "out.css" << F::Tokens << 1 << "out.css: css, tokens"
                                             << "out.css" << F::Css;
    QTest::newRow("tokens name, GIMP chosen")
        << "out.tokens.json" << F::Gpl << 1 << "out.tokens.json: tokens, gpl"
        << "out.tokens.json" << F::Tokens;
}

void tst_PaletteFileCommands::ExportTakesTheFormatFromTheSuffix()
{
    QFETCH(QString, Name);
    QFETCH(TPaletteFileFormat, Chosen);
    QFETCH(int, Answer);
    QFETCH(QString, Question);
    QFETCH(QString, Written);
    QFETCH(TPaletteFileFormat, Format);
    TFixture f;
    f.OpenTwoRows();
    f.Dialogs.ExportTarget = {f.Path(Name), Chosen};
    // Turns the column into the scripted reply: -1 becomes no value (cancel), 1 becomes true (the
    // suffix's format) and 0 becomes false (the chosen format).
    f.Dialogs.ExportFormatBySuffix = Answer < 0 ? std::nullopt : std::optional<bool>(Answer == 1);
    QCOMPARE(f.Files.actExportPaletteExecute(), !Written.isEmpty());
    QCOMPARE(f.Dialogs.ExportFormatQuestions,
             Question.isEmpty() ? QStringList() : QStringList{f.Dir.filePath(Question)});
    // With the fixture's own palette taken out, the list must hold exactly the expected file. This
    // catches both a missing export and an extra file under another name.
    QStringList files = QDir(f.Dir.path()).entryList(QDir::Files);
    files.removeOne(QStringLiteral("two.hueset"));
    QCOMPARE(files, Written.isEmpty() ? QStringList() : QStringList{Written});
    if (Written.isEmpty())
        return;
    TColorPalette expected;
    f.Model.SaveGridToColorPalette(expected, f.Info.Info());
    QCOMPARE(ReadAll(f.Path(Written)), PaletteFileBytes(expected, Format));
}

void tst_PaletteFileCommands::CancelledExportWritesNothing()
{
    TFixture f;
    f.OpenTwoRows();
    QVERIFY(!f.Files.actExportPaletteExecute());
    QCOMPARE(f.Dialogs.ExportFolders.size(), 1);
    QCOMPARE(QDir(f.Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("two.hueset")});
}

// The folder "missing" is not created for the user. The error passes through the command to its
// caller, and the 3 rows, the current file and the modified state stay as they were.
void tst_PaletteFileCommands::FailedExportChangesNothing()
{
    TFixture f;
    const QString own = f.OpenTwoRows();
    f.Change();
    f.Dialogs.ExportTarget = {f.Path(QStringLiteral("missing/out.gpl")), TPaletteFileFormat::Gpl};
    QVERIFY_THROWS_EXCEPTION(EFileError, f.Files.actExportPaletteExecute());
    QCOMPARE(f.FileName, own);
    QVERIFY(f.Commands.Modified());
    QCOMPARE(f.Model.RowCount(), 3);
}

// These cases only transform names, so the paths need not exist. A suffix is added only if the
// last part of the path has none: the dot in "/p.d/warm" belongs to the folder, so the result is
// "/p.d/warm.hex", while "/p/warm.txt" is kept even for GIMP.
void tst_PaletteFileCommands::ExportSuffixIsAddedWhenMissing_data()
{
    QTest::addColumn<QString>("Given");
    QTest::addColumn<int>("Format");
    QTest::addColumn<QString>("Written");
    QTest::newRow("none, GIMP") << "/p/warm" << int(TPaletteFileFormat::Gpl) << "/p/warm.gpl";
    QTest::newRow("none, ASE") << "/p/warm" << int(TPaletteFileFormat::Ase) << "/p/warm.ase";
    QTest::newRow("none, CSS") << "/p/warm" << int(TPaletteFileFormat::Css) << "/p/warm.css";
    QTest::newRow("none, hex") << "/p/warm" << int(TPaletteFileFormat::Hex) << "/p/warm.hex";
    QTest::newRow("its own") << "/p/warm.gpl" << int(TPaletteFileFormat::Gpl) << "/p/warm.gpl";
    QTest::newRow("another, kept as chosen")
        << "/p/warm.txt" << int(TPaletteFileFormat::Gpl) << "/p/warm.txt";
    QTest::newRow("dot in the folder only") << "/p.d/warm" << int(TPaletteFileFormat::Hex) << "/p.d/warm.hex";
}

void tst_PaletteFileCommands::ExportSuffixIsAddedWhenMissing()
{
    QFETCH(QString, Given);
    QFETCH(int, Format);
    QFETCH(QString, Written);
    QCOMPARE(WithExportSuffix(Given, TPaletteFileFormat(Format)), Written);
}

// The test class with Q_OBJECT is defined in this source file and not in a header, so the
// generated meta-object code has to be included after it; without that the slots could not be
// found and the program would not link.
QTEST_MAIN(tst_PaletteFileCommands)
#include "tst_PaletteFileCommands.moc"
