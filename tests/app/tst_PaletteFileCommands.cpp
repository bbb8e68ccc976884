#include "app/AppError.h"
#include "app/PaletteCommands.h"
#include "app/PaletteFileCommands.h"
#include "app/PaletteInfoPage.h"
#include "palette/ColorPalette.h"
#include "palette/PaletteFormats.h"
#include "settings/FileError.h"

#include "ScriptedPaletteDialogs.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <sys/resource.h>

#include <bit>
#include <csignal>

namespace {

using TRows = std::vector<TPaletteRow>;

const QString SharedPalettes = QStringLiteral("/work/shared/palettes");

QStringList Names(const TPaletteGridModel &Model)
{
    QStringList Result;
    for (const TPaletteRow &Row : Model.Rows())
        Result << Row.Name;
    return Result;
}

QByteArray JsonPalette(const QString &Name, const TRows &Rows)
{
    TColorPalette Palette;
    Palette.SetPaletteName(Name);
    Palette.SetAuthor(QStringLiteral("Author of ") + Name);
    Palette.SetComment(QStringLiteral("line 1\r\nline 2"));
    TColorGroup &Group = Palette.AddGroup(QStringLiteral("G"));
    for (const TPaletteRow &Row : Rows)
        Group.AddColor(Row.Color, Row.Name);
    return Palette.AsJsonStr(false);
}

// The window's side of the file commands: rows, Info tab, undo history and state.
struct TFixture {
    QTemporaryDir Dir;
    TPaletteGridModel Model;
    TPaletteCommands Commands{&Model};
    TPaletteInfoPage Info;
    TScriptedPaletteDialogs Dialogs;
    QString FileName;
    TPaletteFileCommands Files{Document(), Dialogs, Dir.path()};

    TFixture()
    {
        QObject::connect(&Info, &TPaletteInfoPage::Changed, &Commands, &TPaletteCommands::MarkInfoEdited);
    }

    TPaletteDocument Document()
    {
        TPaletteDocument D;
        D.Model = &Model;
        D.GetInfo = [this] { return Info.Info(); };
        D.SetInfo = [this](const TPaletteInfo &Value) { Info.SetInfo(Value); };
        D.GetFileName = [this] { return FileName; };
        D.SetFileName = [this](const QString &Value) { FileName = Value; };
        D.IsModified = [this] { return Commands.Modified(); };
        D.MarkSaved = [this] { Commands.MarkSaved(); };
        D.MarkLoaded = [this] { Commands.ResetHistory(); };
        return D;
    }

    QString Path(const QString &Name) const { return Dir.filePath(Name); }
    QString Write(const QString &Name, const QByteArray &Bytes) const
    {
        const QString P = Path(Name);
        if (!WriteAll(P, Bytes))
            qWarning("cannot write %s", qPrintable(P));
        return P;
    }
    // A titled, unmodified palette of two rows.
    QString OpenTwoRows()
    {
        const QString P = Write(QStringLiteral("two.hueset"),
                                JsonPalette(QStringLiteral("Two"), {{clBlack, QStringLiteral("black")},
                                                                    {clWhite, QStringLiteral("white")}}));
        if (!Files.LoadPaletteFromFile(P))
            qWarning("cannot load the fixture palette");
        return P;
    }
    void Change() { Commands.ngAddColor(RgbToColor(1, 2, 3), QStringLiteral("added")); }
};

TRows ReadRows(const QString &FileName)
{
    TColorPalette Palette;
    TRows Rows;
    if (!Palette.TryLoadFromFile(FileName))
        return Rows;
    for (int G = 0; G < Palette.ColorGroupCount(); ++G)
        for (int I = 0; I < Palette.GetColorGroup(G).Count(); ++I) {
            const TColorItem Item = Palette.GetColorGroup(G).GetColorItem(I);
            Rows.push_back({Item.Color, Item.Name});
        }
    return Rows;
}

enum TCommand { cmdOpen, cmdNew, cmdDrop, cmdQuit, cmdImport };

const QByteArray GimpPalette = "GIMP Palette\nName: Warm\nColumns: 2\n# from a test\n"
                               "255   0   0\tred\n  0 128 255 sky blue\n";
const TRows GimpRows = {{RgbToColor(255, 0, 0), QStringLiteral("red")},
                        {RgbToColor(0, 128, 255), QStringLiteral("sky blue")}};

// Adobe Swatch Exchange, big-endian: "ASEF", version 1.0, the block count, then colour
// blocks (type 1) of a UTF-16 name, a four-letter colour model, its values and a colour type.
QByteArray U16(std::uint16_t V)
{
    const char Bytes[2] = {char(V >> 8), char(V & 0xFF)};
    return QByteArray(Bytes, 2);
}

QByteArray U32(std::uint32_t V)
{
    return U16(std::uint16_t(V >> 16)) + U16(std::uint16_t(V & 0xFFFF));
}

QByteArray AseSwatch(const QString &Name, const char *Model, std::initializer_list<float> Values)
{
    QByteArray Body = U16(std::uint16_t(Name.size() + 1));
    for (QChar C : Name)
        Body += U16(C.unicode());
    Body += U16(0) + QByteArray(Model, 4);
    for (float V : Values)
        Body += U32(std::bit_cast<std::uint32_t>(V));
    Body += U16(2);
    return U16(1) + U32(std::uint32_t(Body.size())) + Body;
}

QByteArray AseFile(const QList<QByteArray> &Blocks)
{
    return QByteArray("ASEF") + U16(1) + U16(0) + U32(std::uint32_t(Blocks.size())) + Blocks.join();
}

} // namespace

Q_DECLARE_METATYPE(TCommand)
Q_DECLARE_METATYPE(TSaveChangesAnswer)

class tst_PaletteFileCommands : public QObject {
    Q_OBJECT

private slots:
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
    void BrokenImportChangesNothing_data();
    void BrokenImportChangesNothing();
    void ExportWritesTheChosenFormat_data();
    void ExportWritesTheChosenFormat();
    void CancelledExportWritesNothing();
    void FailedExportChangesNothing();
    void ExportSuffixIsAddedWhenMissing_data();
    void ExportSuffixIsAddedWhenMissing();
};

void tst_PaletteFileCommands::OpenJsonFillsRowsAndInfo()
{
    TFixture F;
    const QString P = F.Write(QStringLiteral("warm.hueset"), QByteArray(R"({
	"PaletteInfo": {"Author": "Ann", "Name": "Warm", "Comment": "a\r\nb"},
	"Palette": {
		"ColorGroup_0": {"Name": "A", "Colors": [["#FF0000", "red"], ["#FF8000", "orange"]]},
		"ColorGroup_1": {"Name": "B", "Colors": [["#FFFF00", "yellow"]]}
	}
})"));
    QVERIFY(F.Files.LoadPaletteFromFile(P));
    QCOMPARE(Names(F.Model), (QStringList{"red", "orange", "yellow"}));
    QCOMPARE(F.Info.edInfoName->text(), QStringLiteral("Warm"));
    QCOMPARE(F.Info.edInfoAuthor->text(), QStringLiteral("Ann"));
    QCOMPARE(F.Info.meInfoComment->toPlainText(), QStringLiteral("a\nb"));
    QCOMPARE(F.Info.Info().Comment, QStringLiteral("a\r\nb"));
    QCOMPARE(F.FileName, P);
    QVERIFY(F.Dialogs.Errors.isEmpty());
}

void tst_PaletteFileCommands::OpenIniAndSaveRewritesAsJson()
{
    TFixture F;
    const QString P =
        F.Write(QStringLiteral("old.ini"),
                "[Color_1]\r\nName=Sky\r\nColor=#3399FF\r\n\r\n[Color_2]\r\nName=Sea\r\nColor=#003366\r\n");
    QVERIFY(F.Files.LoadPaletteFromFile(P));
    QCOMPARE(Names(F.Model), (QStringList{"Sky", "Sea"}));
    QVERIFY(F.Files.actSavePaletteExecute());
    QVERIFY(F.Dialogs.SaveFolders.isEmpty());
    const QByteArray Saved = ReadAll(P);
    QVERIFY(Saved.startsWith("{\n\t\"FormatInfo\""));
    QCOMPARE(TColorPalette::DetectPaletteDataType(QByteArrayView(Saved), 5), pdtJson);
    QCOMPARE(ReadRows(P), (TRows{{RgbToColor(0x33, 0x99, 0xFF), QStringLiteral("Sky")},
                                 {RgbToColor(0x00, 0x33, 0x66), QStringLiteral("Sea")}}));
}

void tst_PaletteFileCommands::PalettesOfOtherToolsOpenUntitled_data()
{
    QTest::addColumn<QString>("Name");
    for (const QString &Name : QDir(SharedPalettes).entryList({QStringLiteral("*.gpl")}, QDir::Files))
        QTest::newRow(qPrintable(Name)) << Name;
}

void tst_PaletteFileCommands::PalettesOfOtherToolsOpenUntitled()
{
    QFETCH(QString, Name);
    TFixture F;
    const QString Own = F.OpenTwoRows();
    const QString P = F.Write(Name, ReadAll(SharedPalettes + QLatin1Char('/') + Name));
    QVERIFY(!ReadAll(P).isEmpty());
    const bool Loaded = F.Files.LoadPaletteFromFile(P);
    // Either rows or the message with the rows kept; never a crash. Rows of another
    // program's file are untitled, so a Save cannot write JSON over that file.
    if (Loaded) {
        QVERIFY(F.Model.RowCount() > 0);
        QVERIFY(F.FileName.isEmpty());
        QVERIFY(!F.Commands.Modified());
    } else {
        QCOMPARE(F.Dialogs.Errors, QStringList{CouldNotLoadMessage(P)});
        QCOMPARE(Names(F.Model), (QStringList{"black", "white"}));
        QVERIFY(F.FileName.isEmpty());
    }
    QCOMPARE(ReadRows(Own).size(), 2u);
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

void tst_PaletteFileCommands::BrokenFileKeepsRowsAndGoesUntitled()
{
    QFETCH(QString, Kind);
    TFixture F;
    const QString Own = F.OpenTwoRows();
    const QByteArray OwnBytes = ReadAll(Own);
    F.Info.edInfoName->setText(QStringLiteral("kept"));
    QString P = F.Path(QStringLiteral("broken.hueset"));
    if (Kind == QLatin1String("syntax"))
        F.Write(QStringLiteral("broken.hueset"),
                "{\n\t\"Palette\": {\n\t\t\"ColorGroup_0\": {\"Colors\": [[\"#FF0000\"");
    else if (Kind == QLatin1String("empty"))
        F.Write(QStringLiteral("broken.hueset"), QByteArray());
    else if (Kind == QLatin1String("folder"))
        QVERIFY(QDir(F.Dir.path()).mkdir(QStringLiteral("broken.hueset")));
    else if (Kind == QLatin1String("object"))
        F.Write(QStringLiteral("broken.hueset"), R"({"PaletteInfo": {"Name": {"x": 1}}, "Palette": {}})");
    else if (Kind == QLatin1String("binary"))
        F.Write(QStringLiteral("broken.hueset"), QByteArray("\x00\xFF\xFE{[\x01", 7).repeated(100));
    QVERIFY(!F.Files.LoadPaletteFromFile(P));
    QCOMPARE(F.Dialogs.Errors,
             QStringList{QStringLiteral("Could not load the color palette from the file \"%1\".").arg(P)});
    QCOMPARE(Names(F.Model), (QStringList{"black", "white"}));
    QCOMPARE(F.Info.edInfoName->text(), QStringLiteral("kept"));
    QVERIFY(F.FileName.isEmpty()); // the title says "UNTITLED"
    QCOMPARE(ReadAll(Own), OwnBytes);
}

void tst_PaletteFileCommands::NonAsciiPathLoadsAndSaves()
{
    TFixture F;
    QVERIFY(QDir(F.Dir.path()).mkdir(QStringLiteral("Farben ä ü 色")));
    const QString P = F.Path(QStringLiteral("Farben ä ü 色/Grün – 緑.hueset"));
    QVERIFY(
        WriteAll(P, JsonPalette(QStringLiteral("Grün"), {{RgbToColor(0, 128, 0), QStringLiteral("grün")}})));
    QVERIFY(F.Files.LoadPaletteFromFile(P));
    QCOMPARE(Names(F.Model), QStringList{QStringLiteral("grün")});
    F.Change();
    QVERIFY(F.Files.actSavePaletteExecute());
    QCOMPARE(ReadRows(P).size(), 2u);
    const QString Missing = F.Path(QStringLiteral("Farben ä ü 色/fehlt ö.hueset"));
    QVERIFY(!F.Files.LoadPaletteFromFile(Missing));
    QCOMPARE(F.Dialogs.Errors, QStringList{CouldNotLoadMessage(Missing)});
}

void tst_PaletteFileCommands::LoadClearsModifiedAndHistory()
{
    TFixture F;
    F.Change();
    QVERIFY(F.Commands.Modified());
    F.OpenTwoRows();
    QVERIFY(!F.Commands.Modified());
    QVERIFY(!F.Commands.UndoStack()->canUndo());
}

void tst_PaletteFileCommands::SaveOnUntitledAsksForAFile()
{
    TFixture F;
    F.Change();
    F.Dialogs.SaveFileName = F.Path(QStringLiteral("new.hueset"));
    QVERIFY(F.Files.actSavePaletteExecute());
    QCOMPARE(F.Dialogs.SaveFolders, QStringList{F.Dir.path()});
    QCOMPARE(F.FileName, F.Dialogs.SaveFileName);
    QCOMPARE(ReadRows(F.FileName).size(), 1u);
    QVERIFY(!F.Commands.Modified());
}

void tst_PaletteFileCommands::SaveOnUntitledCancelledChangesNothing()
{
    TFixture F;
    F.Change();
    QVERIFY(!F.Files.actSavePaletteExecute());
    QCOMPARE(F.Dialogs.SaveFolders.size(), 1);
    QVERIFY(F.FileName.isEmpty());
    QVERIFY(F.Commands.Modified());
    QVERIFY(QDir(F.Dir.path()).isEmpty());
}

void tst_PaletteFileCommands::SaveTwiceWritesInPlaceWithoutDialog()
{
    TFixture F;
    const QString P = F.OpenTwoRows();
    F.Change();
    QVERIFY(F.Files.actSavePaletteExecute());
    QCOMPARE(ReadRows(P).size(), 3u);
    F.Change();
    QVERIFY(F.Files.actSavePaletteExecute());
    QCOMPARE(ReadRows(P).size(), 4u);
    QVERIFY(F.Dialogs.SaveFolders.isEmpty());
    QCOMPARE(QDir(F.Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("two.hueset")});
}

void tst_PaletteFileCommands::SaveAsMakesTheNewFileCurrent()
{
    TFixture F;
    const QString Old = F.OpenTwoRows();
    const QByteArray OldBytes = ReadAll(Old);
    F.Change();
    F.Dialogs.SaveFileName = F.Path(QStringLiteral("copy.hueset"));
    QVERIFY(F.Files.actSaveAsExecute());
    QCOMPARE(F.FileName, F.Dialogs.SaveFileName);
    QCOMPARE(ReadAll(Old), OldBytes);
    F.Change();
    QVERIFY(F.Files.actSavePaletteExecute());
    QCOMPARE(ReadRows(F.Dialogs.SaveFileName).size(), 4u);
    QCOMPARE(ReadAll(Old), OldBytes);
    QCOMPARE(F.Dialogs.SaveFolders.size(), 1);
}

void tst_PaletteFileCommands::SaveWritesIndentedJsonOfOneGroup()
{
    TFixture F;
    F.Model.SetRows({{RgbToColor(255, 128, 0), QStringLiteral("o")}});
    F.Info.SetInfo({QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("C")});
    const QString P = F.Path(QStringLiteral("out.txt"));
    F.Files.SavePaletteToFile(P);
    const QByteArray Expected =
        "{\n"
        "\t\"FormatInfo\": {\n\t\t\"Version\": \"1.0\"\n\t},\n"
        "\t\"AppInfo\": {\n\t\t\"Name\": \"Hueset\",\n\t\t\"Version\": \"1.0 BETA 2\"\n\t},\n"
        "\t\"PaletteInfo\": {\n\t\t\"Author\": \"A\",\n\t\t\"Name\": \"N\",\n"
        "\t\t\"Comment\": \"C\"\n\t},\n"
        "\t\"Palette\": {\n\t\t\"ColorGroup_0\": {\n\t\t\t\"Name\": \"Group1\",\n"
        "\t\t\t\"Colors\": [\n\t\t\t\t[\n\t\t\t\t\t\"#FF8000\",\n\t\t\t\t\t\"o\"\n"
        "\t\t\t\t]\n\t\t\t]\n\t\t}\n\t}\n}\n";
    QCOMPARE(ReadAll(P), Expected);
}

void tst_PaletteFileCommands::SaveClearsModifiedUndoBringsItBack()
{
    TFixture F;
    F.OpenTwoRows();
    F.Change();
    QVERIFY(F.Files.actSavePaletteExecute());
    QVERIFY(!F.Commands.Modified());
    F.Commands.UndoStack()->undo();
    QVERIFY(F.Commands.Modified());
    F.Commands.UndoStack()->redo();
    QVERIFY(!F.Commands.Modified());
}

void tst_PaletteFileCommands::InfoEditSetsModified()
{
    TFixture F;
    const QString P = F.OpenTwoRows();
    QTest::keyClicks(F.Info.edInfoAuthor, QStringLiteral("x"));
    QVERIFY(F.Commands.Modified());
    QVERIFY(F.Files.actSavePaletteExecute());
    TColorPalette Palette;
    QVERIFY(Palette.TryLoadFromFile(P));
    QCOMPARE(Palette.Author(), QStringLiteral("Author of Twox"));
    QCOMPARE(Palette.Comment(), QStringLiteral("line 1\r\nline 2"));
    QVERIFY(!F.Commands.Modified());
}

void tst_PaletteFileCommands::NewPaletteEmptiesRowsKeepsInfo()
{
    TFixture F;
    F.OpenTwoRows();
    F.Change();
    F.Dialogs.SaveChangesAnswer = TSaveChangesAnswer::No;
    QVERIFY(F.Files.actNewPaletteExecute());
    QCOMPARE(F.Model.RowCount(), 0);
    QVERIFY(F.FileName.isEmpty());
    QVERIFY(!F.Commands.Modified());
    QVERIFY(!F.Commands.UndoStack()->canUndo());
    QCOMPARE(F.Info.edInfoName->text(), QStringLiteral("Two"));
}

void tst_PaletteFileCommands::FailedSaveChangesNothing_data()
{
    QTest::addColumn<QString>("How");
    QTest::newRow("folder under a regular file") << QStringLiteral("file");
    QTest::newRow("disk full (file size limit)") << QStringLiteral("full");
    QTest::newRow("missing folder") << QStringLiteral("missing");
}

void tst_PaletteFileCommands::FailedSaveChangesNothing()
{
    QFETCH(QString, How);
    TFixture F;
    const QString Old = F.OpenTwoRows();
    const QByteArray OldBytes = ReadAll(Old);
    for (int I = 0; I < 2000; ++I)
        F.Commands.ngAddColor(I, QStringLiteral("a longer colour name to fill the file %1").arg(I));
    QString Target = Old;
    if (How == QLatin1String("file"))
        Target = Old + QStringLiteral("/inside.hueset");
    else if (How == QLatin1String("missing"))
        Target = F.Path(QStringLiteral("no/such/folder.hueset"));
    const TRows Rows = F.Model.Rows();
    rlimit Saved{};
    getrlimit(RLIMIT_FSIZE, &Saved);
    if (How == QLatin1String("full")) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit Small = Saved;
        Small.rlim_cur = 4096;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &Small) == 0);
    }
    bool Raised = false;
    try {
        F.Files.SavePaletteToFile(Target);
    } catch (const EFileError &Error) {
        Raised = !Error.Message().isEmpty();
    }
    setrlimit(RLIMIT_FSIZE, &Saved);
    QVERIFY(Raised);
    QCOMPARE(ReadAll(Old), OldBytes);
    QCOMPARE(F.FileName, Old);
    QVERIFY(F.Model.Rows() == Rows);
    QCOMPARE(F.Model.RowCount(), 2002);
    QVERIFY(F.Commands.Modified());
    QStringList Left = QDir(F.Dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(Left, QStringList{QStringLiteral("two.hueset")});
}

void tst_PaletteFileCommands::LongNamesWithControlCharactersSurviveASave()
{
    TFixture F;
    QString Long(100000, QLatin1Char('z'));
    Long[50000] = QLatin1Char('\n');
    const QString Control = QStringLiteral("tab\there\r\nbell") + QChar(0x0007) + QChar(0x0000) +
                            QStringLiteral("\"quote\\back") + QChar(0x001F);
    const TRows Rows{{clBlack, Long}, {clWhite, Control}, {clGray, QStringLiteral("plain")}};
    F.Model.SetRows(Rows);
    F.Info.SetInfo({Control, Long, Control});
    const QString P = F.Path(QStringLiteral("odd.hueset"));
    F.Files.SavePaletteToFile(P);
    QCOMPARE(ReadRows(P), Rows);
    TColorPalette Palette;
    QVERIFY(Palette.TryLoadFromFile(P));
    QCOMPARE(Palette.PaletteName(), Control);
    QCOMPARE(Palette.Author(), Long);
    QCOMPARE(Palette.Comment(), Control);
    // Reopened through the commands, the same rows again.
    TFixture G;
    QVERIFY(G.Files.LoadPaletteFromFile(P));
    QCOMPARE(G.Model.Rows(), Rows);
}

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
    } Commands[] = {{cmdOpen, "open"},
                    {cmdNew, "new"},
                    {cmdDrop, "drop"},
                    {cmdQuit, "exit/close"},
                    {cmdImport, "import"}};
    for (const auto &C : Commands) {
        for (bool Titled : {true, false}) {
            const char *T = Titled ? "titled" : "untitled";
            QTest::addRow("%s, %s, Yes", C.Name, T)
                << C.Command << TSaveChangesAnswer::Yes << Titled << true << true;
            QTest::addRow("%s, %s, No", C.Name, T)
                << C.Command << TSaveChangesAnswer::No << Titled << true << false;
            QTest::addRow("%s, %s, Cancel", C.Name, T)
                << C.Command << TSaveChangesAnswer::Cancel << Titled << false << false;
        }
    }
}

void tst_PaletteFileCommands::UnsavedChangesQuestion()
{
    QFETCH(TCommand, Command);
    QFETCH(TSaveChangesAnswer, Answer);
    QFETCH(bool, Titled);
    QFETCH(bool, GoesOn);
    QFETCH(bool, Saved);
    TFixture F;
    const QString Other = F.Write(QStringLiteral("other.hueset"),
                                  JsonPalette(QStringLiteral("Other"), {{clRed, QStringLiteral("red")}}));
    QString Current;
    if (Titled)
        Current = F.OpenTwoRows();
    F.Change();
    const TRows Before = F.Model.Rows();
    const QString SaveTo = F.Path(QStringLiteral("chosen.hueset"));
    F.Dialogs.SaveChangesAnswer = Answer;
    F.Dialogs.SaveFileName = SaveTo;
    F.Dialogs.OpenFileName = Other;
    F.Dialogs.ImportFileName = Other;
    bool Result = false;
    switch (Command) {
    case cmdOpen:
        Result = F.Files.actOpenPaletteExecute();
        break;
    case cmdNew:
        Result = F.Files.actNewPaletteExecute();
        break;
    case cmdDrop:
        Result = F.Files.FormDropFilesDropFiles({Other});
        break;
    case cmdQuit:
        Result = F.Files.QueryUnsavedChanges();
        break;
    case cmdImport:
        Result = F.Files.actImportPaletteExecute();
        break;
    }
    QCOMPARE(F.Dialogs.SaveChangesAsked, 1);
    QCOMPARE(Result, GoesOn);
    // Yes saves to the current file, or through the save dialog while untitled.
    const QString SavedTo = Titled ? Current : SaveTo;
    QCOMPARE(F.Dialogs.SaveFolders.size(), Saved && !Titled ? 1 : 0);
    if (Saved)
        QCOMPARE(ReadRows(SavedTo), Before);
    else if (Titled)
        QCOMPARE(ReadRows(Current).size(), 2u);
    else
        QVERIFY(!QFile::exists(SaveTo));
    if (!GoesOn) {
        QCOMPARE(F.Model.Rows(), Before);
        QVERIFY(F.Commands.Modified());
        QCOMPARE(F.FileName, Current);
        QVERIFY(F.Dialogs.OpenFolders.isEmpty());
        QVERIFY(F.Dialogs.ImportFolders.isEmpty());
        return;
    }
    switch (Command) {
    case cmdOpen:
    case cmdDrop:
        QCOMPARE(Names(F.Model), QStringList{QStringLiteral("red")});
        QCOMPARE(F.FileName, Other);
        break;
    case cmdNew:
        QCOMPARE(F.Model.RowCount(), 0);
        QVERIFY(F.FileName.isEmpty());
        break;
    case cmdQuit:
        QCOMPARE(F.Model.Rows(), Before);
        break;
    case cmdImport:
        QCOMPARE(Names(F.Model), QStringList{QStringLiteral("red")});
        QVERIFY(F.FileName.isEmpty());
        break;
    }
    if (Command != cmdQuit)
        QVERIFY(!F.Commands.Modified());
}

void tst_PaletteFileCommands::YesOnUntitledCancelledInTheDialogCancels()
{
    TFixture F;
    F.Change();
    F.Dialogs.SaveChangesAnswer = TSaveChangesAnswer::Yes;
    F.Dialogs.SaveFileName.clear();
    F.Dialogs.OpenFileName = F.OpenTwoRows();
    F.Change();
    F.FileName.clear();
    const TRows Before = F.Model.Rows();
    QVERIFY(!F.Files.actNewPaletteExecute());
    QVERIFY(!F.Files.actOpenPaletteExecute());
    QVERIFY(!F.Files.QueryUnsavedChanges());
    QCOMPARE(F.Model.Rows(), Before);
    QVERIFY(F.Commands.Modified());
    QVERIFY(F.Dialogs.OpenFolders.isEmpty());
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
    TFixture F;
    const QString P = F.OpenTwoRows();
    F.Dialogs.OpenFileName = P;
    F.Dialogs.ImportFileName = P;
    bool Result = false;
    switch (Command) {
    case cmdOpen:
        Result = F.Files.actOpenPaletteExecute();
        QCOMPARE(F.Dialogs.OpenFolders, QStringList{F.Dir.path()});
        break;
    case cmdNew:
        Result = F.Files.actNewPaletteExecute();
        break;
    case cmdDrop:
        Result = F.Files.FormDropFilesDropFiles({P, F.Path(QStringLiteral("second"))});
        break;
    case cmdQuit:
        Result = F.Files.QueryUnsavedChanges();
        break;
    case cmdImport:
        Result = F.Files.actImportPaletteExecute();
        QCOMPARE(F.Dialogs.ImportFolders, QStringList{F.Dir.path()});
        break;
    }
    QVERIFY(Result);
    QCOMPARE(F.Dialogs.SaveChangesAsked, 0);
}

void tst_PaletteFileCommands::UsedFilesAreReported()
{
    TFixture F;
    QSignalSpy Used(&F.Files, &TPaletteFileCommands::PaletteFileUsed);
    const QString P = F.OpenTwoRows();
    F.Files.LoadPaletteFromFile(F.Path(QStringLiteral("missing.hueset")));
    F.Files.SavePaletteToFile(F.Path(QStringLiteral("saved.hueset")));
    QCOMPARE(Used.count(), 2);
    QCOMPARE(Used[0][0].toString(), P);
    QCOMPARE(Used[1][0].toString(), F.Path(QStringLiteral("saved.hueset")));
    QVERIFY(!F.Files.FormDropFilesDropFiles({}));
}

void tst_PaletteFileCommands::ImportReplacesRowsAndStaysUntitled()
{
    TFixture F;
    F.OpenTwoRows();
    QSignalSpy Used(&F.Files, &TPaletteFileCommands::PaletteFileUsed);
    F.Dialogs.ImportFileName = F.Write(QStringLiteral("warm.gpl"), GimpPalette);
    QVERIFY(F.Files.actImportPaletteExecute());
    QCOMPARE(F.Dialogs.ImportFolders, QStringList{F.Dir.path()});
    QCOMPARE(F.Model.Rows(), GimpRows);
    QCOMPARE(F.Info.edInfoName->text(), QStringLiteral("Warm"));
    // Save must not write JSON over the GIMP file: untitled, and nothing to lose on close.
    QVERIFY(F.FileName.isEmpty());
    QVERIFY(!F.Commands.Modified());
    QVERIFY(!F.Commands.UndoStack()->canUndo());
    QVERIFY(F.Dialogs.Errors.isEmpty());
    QVERIFY(F.Dialogs.Messages.isEmpty());
    QCOMPARE(Used.size(), 0);
    QCOMPARE(ReadAll(F.Dialogs.ImportFileName), GimpPalette);
    // Cancelled in the dialog: nothing happens.
    F.Change();
    F.Dialogs.ImportFileName.clear();
    F.Dialogs.SaveChangesAnswer = TSaveChangesAnswer::No;
    QVERIFY(!F.Files.actImportPaletteExecute());
    QCOMPARE(F.Model.RowCount(), 3);
    QVERIFY(F.Commands.Modified());
}

void tst_PaletteFileCommands::ImportReportsSwatchesItCouldNotKeep_data()
{
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<QStringList>("Messages");
    const QByteArray Red = AseSwatch(QStringLiteral("red"), "RGB ", {1, 0, 0});
    const QByteArray Blue = AseSwatch(QStringLiteral("blue"), "CMYK", {1, 1, 0, 0});
    const QByteArray Odd = AseSwatch(QStringLiteral("odd"), "XYZ ", {0.1f, 0.2f, 0.3f});
    QTest::newRow("none dropped") << AseFile({Red, Blue}) << QStringList();
    QTest::newRow("one dropped") << AseFile({Red, Odd, Blue})
                                 << QStringList{"1 swatch could not be kept (unknown colour model)."};
    QTest::newRow("two dropped") << AseFile({Odd, Red, Blue, Odd})
                                 << QStringList{"2 swatches could not be kept (unknown colour model)."};
}

void tst_PaletteFileCommands::ImportReportsSwatchesItCouldNotKeep()
{
    QFETCH(QByteArray, Bytes);
    QFETCH(QStringList, Messages);
    TFixture F;
    F.Files.ImportPaletteFromFile(F.Write(QStringLiteral("swatches.ase"), Bytes));
    QCOMPARE(F.Model.Rows(), (TRows{{RgbToColor(255, 0, 0), QStringLiteral("red")},
                                    {RgbToColor(0, 0, 255), QStringLiteral("blue")}}));
    QCOMPARE(F.Dialogs.Messages, Messages);
    QVERIFY(F.Dialogs.Errors.isEmpty());
    QVERIFY(F.FileName.isEmpty());
}

void tst_PaletteFileCommands::BrokenImportChangesNothing_data()
{
    QTest::addColumn<QString>("Kind");
    QTest::addColumn<QByteArray>("Bytes");
    QTest::newRow("binary") << "file" << QByteArray("\x00\x01\x02\xFFnot a palette", 18);
    QTest::newRow("0 bytes") << "file" << QByteArray();
    QTest::newRow("truncated ASE")
        << "file" << AseFile({AseSwatch(QStringLiteral("red"), "RGB ", {1, 0, 0})}).chopped(7);
    QTest::newRow("GIMP header only") << "file" << QByteArray("GIMP Palette\n255 0");
    QTest::newRow("vanished") << "vanished" << QByteArray();
}

void tst_PaletteFileCommands::BrokenImportChangesNothing()
{
    QFETCH(QString, Kind);
    QFETCH(QByteArray, Bytes);
    TFixture F;
    const QString Own = F.OpenTwoRows();
    F.Change();
    const TRows Before = F.Model.Rows();
    const QString P = Kind == QLatin1String("file") ? F.Write(QStringLiteral("broken.gpl"), Bytes)
                                                    : F.Path(QStringLiteral("vanished.gpl"));
    F.Dialogs.SaveChangesAnswer = TSaveChangesAnswer::No;
    F.Dialogs.ImportFileName = P;
    try {
        F.Files.actImportPaletteExecute();
        QFAIL("the failed import raised no error");
    } catch (const EAppError &Error) {
        QCOMPARE(Error.Message(), CouldNotLoadMessage(P));
    }
    QCOMPARE(F.Model.Rows(), Before);
    QCOMPARE(F.FileName, Own);
    QVERIFY(F.Commands.Modified());
    QCOMPARE(F.Info.edInfoName->text(), QStringLiteral("Two"));
}

void tst_PaletteFileCommands::ExportWritesTheChosenFormat_data()
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<QString>("Suffix");
    for (const TPaletteFileFormatInfo &Info : PaletteExportFormats())
        QTest::newRow(qPrintable(Info.Name.toString())) << int(Info.Format) << Info.Suffix.toString();
}

void tst_PaletteFileCommands::ExportWritesTheChosenFormat()
{
    QFETCH(int, Format);
    QFETCH(QString, Suffix);
    const auto Chosen = TPaletteFileFormat(Format);
    TFixture F;
    const QString Own = F.OpenTwoRows();
    const QByteArray OwnBytes = ReadAll(Own);
    F.Change();
    const TRows Rows = F.Model.Rows();
    F.Dialogs.ExportTarget = {F.Path(QStringLiteral("out")), Chosen};
    QVERIFY(F.Files.actExportPaletteExecute());
    QCOMPARE(F.Dialogs.ExportFolders, QStringList{F.Dir.path()});
    const QString Written = F.Path(QStringLiteral("out.") + Suffix);
    QVERIFY(QFile::exists(Written));
    QVERIFY(!QFile::exists(F.Path(QStringLiteral("out"))));

    TColorPalette Expected;
    F.Model.SaveGridToColorPalette(Expected, F.Info.Info());
    QCOMPARE(ReadAll(Written), PaletteFileBytes(Expected, Chosen));
    if (Chosen == TPaletteFileFormat::Css) {
        // Not read back; the colours are there.
        for (const char *Html : {"#000000", "#ffffff", "#010203"})
            QVERIFY2(ReadAll(Written).toLower().contains(Html), Html);
    } else {
        TRows Read = ReadRows(Written);
        if (Chosen == TPaletteFileFormat::Hex) {
            // A hex list holds colours only.
            TRows Colours = Rows;
            for (TPaletteRow &Row : Colours)
                Row.Name.clear();
            QCOMPARE(Read, Colours);
        } else {
            QCOMPARE(Read, Rows);
        }
    }
    // The current file and the modified state stay as they were, whichever it was.
    QCOMPARE(F.FileName, Own);
    QVERIFY(F.Commands.Modified());
    QCOMPARE(ReadAll(Own), OwnBytes);
    F.Commands.MarkSaved();
    F.Files.ExportPaletteToFile(Written, Chosen);
    QVERIFY(!F.Commands.Modified());
    QCOMPARE(F.FileName, Own);
}

void tst_PaletteFileCommands::CancelledExportWritesNothing()
{
    TFixture F;
    F.OpenTwoRows();
    QVERIFY(!F.Files.actExportPaletteExecute());
    QCOMPARE(F.Dialogs.ExportFolders.size(), 1);
    QCOMPARE(QDir(F.Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("two.hueset")});
}

void tst_PaletteFileCommands::FailedExportChangesNothing()
{
    TFixture F;
    const QString Own = F.OpenTwoRows();
    F.Change();
    F.Dialogs.ExportTarget = {F.Path(QStringLiteral("missing/out.gpl")), TPaletteFileFormat::Gpl};
    QVERIFY_THROWS_EXCEPTION(EFileError, F.Files.actExportPaletteExecute());
    QCOMPARE(F.FileName, Own);
    QVERIFY(F.Commands.Modified());
    QCOMPARE(F.Model.RowCount(), 3);
}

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

QTEST_MAIN(tst_PaletteFileCommands)
#include "tst_PaletteFileCommands.moc"
