/*
 * Checks how the program reads its command line, at three depths. The table tests call
 * ParseCommandLine with string lists and compare exit code, operands, pick settings and message.
 * ProgramAnswersWithoutDisplay starts the built program and looks at its two output streams and
 * its exit code. NameThatIsNotUtf8IsRefused goes through ReadCommandLine with raw bytes, since a
 * QString could no longer show that the bytes were not UTF-8. Throughout, an empty ExitCode means
 * that the program goes on to run, 0 that it has answered and 2 that the usage was wrong.
 */
#include "app/CommandLine.h"

#include "Version.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// Stands in the tables for an ExitCode without a value, so that a plain int column can hold both
// cases. It works because the codes expected here are 0 and 2; a real exit code of -1 could not be
// told from no exit.
constexpr int NoExit = -1;

// The environment of a machine without a display: no X, no Wayland, no platform chosen.
QProcessEnvironment EnvironmentWithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child inherits what is left in the environment. With QT_QPA_PLATFORM=offscreen taken
    // over from a test run, a program that starts its GUI too early could still succeed and the
    // test would not notice.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

class tst_CommandLine : public QObject {
    Q_OBJECT

private slots:
    void ParseCommandLine_data();
    void ParseCommandLine();
    void PickAndItsFormat_data();
    void PickAndItsFormat();
    void PickTakesTheModernNotations();
    void HelpNamesTheSettingsFile();
    void ProgramAnswersWithoutDisplay_data();
    void ProgramAnswersWithoutDisplay();
    void NameThatIsNotUtf8IsRefused_data();
    void NameThatIsNotUtf8IsRefused();
};

void tst_CommandLine::ParseCommandLine_data()
{
    // Each row fills the columns in this order and with exactly these types. An empty MessageStart
    // means that no message at all is expected.
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<int>("ExitCode");
    QTest::addColumn<QStringList>("Operands");
    QTest::addColumn<QString>("MessageStart");

    const QString version = QStringLiteral("hueset " HUESET_VERSION_TEXT "\n");
    const QString usage = QStringLiteral("Usage: hueset [options] [palette]\n");
    QTest::newRow("no arguments") << QStringList{"hueset"} << NoExit << QStringList{} << QString();
    QTest::newRow("no program name") << QStringList{} << NoExit << QStringList{} << QString();
    QTest::newRow("palette") << QStringList{"hueset", "a.hueset"} << NoExit << QStringList{"a.hueset"}
                             << QString();
    QTest::newRow("operands after the first")
        << QStringList{"hueset", "a.hueset", "b"} << NoExit << QStringList{"a.hueset", "b"} << QString();
    QTest::newRow("dash operand after --")
        << QStringList{"hueset", "--", "-odd.hueset"} << NoExit << QStringList{"-odd.hueset"} << QString();
    QTest::newRow("stdin dash is an operand")
        << QStringList{"hueset", "-"} << NoExit << QStringList{"-"} << QString();
    // Qt's own options are taken out together with their values: "-style" and "Fusion" both vanish
    // and only the palette is left. Without that, "Fusion" would be taken for a palette name.
    QTest::newRow("Qt option and its value") << QStringList{"hueset", "-style", "Fusion", "a.hueset"}
                                             << NoExit << QStringList{"a.hueset"} << QString();
    QTest::newRow("Qt option after the palette")
        << QStringList{"hueset", "a.hueset", "-platform", "offscreen"} << NoExit << QStringList{"a.hueset"}
        << QString();
    // The value holds a second "=", yet the whole word still counts as one option, and "a" is the
    // only operand.
    QTest::newRow("Qt option with =") << QStringList{"hueset", "-platform=offscreen:fontengine=freetype", "a"}
                                      << NoExit << QStringList{"a"} << QString();
    QTest::newRow("Qt option with two dashes")
        << QStringList{"hueset", "--qwindowgeometry", "400x300+10+10", "a"} << NoExit << QStringList{"a"}
        << QString();
    QTest::newRow("Qt flag") << QStringList{"hueset", "-reverse", "a"} << NoExit << QStringList{"a"}
                             << QString();

    QTest::newRow("--help") << QStringList{"hueset", "--help"} << 0 << QStringList{} << usage;
    QTest::newRow("-h") << QStringList{"hueset", "-h"} << 0 << QStringList{} << usage;
    // Help wins over the palette, and the operands come back empty. The error rows below expect
    // the same, so a result with an exit code carries no file to open.
    QTest::newRow("help with a palette")
        << QStringList{"hueset", "a.hueset", "--help"} << 0 << QStringList{} << usage;
    QTest::newRow("--version") << QStringList{"hueset", "--version"} << 0 << QStringList{} << version;
    QTest::newRow("-v") << QStringList{"hueset", "-v"} << 0 << QStringList{} << version;

    QTest::newRow("unknown option") << QStringList{"hueset", "--bogus"} << 2 << QStringList{}
                                    << QString("hueset: Unknown option 'bogus'.\n" + usage);
    // A single dash does not bundle letters: "-hv" is one unknown option named "hv", not -h
    // followed by -v.
    QTest::newRow("unknown single-dash word") << QStringList{"hueset", "-hv"} << 2 << QStringList{}
                                              << QString("hueset: Unknown option 'hv'.\n" + usage);
    QTest::newRow("unknown option beside a palette")
        << QStringList{"hueset", "a.hueset", "--bogus"} << 2 << QStringList{}
        << QString("hueset: Unknown option 'bogus'.\n" + usage);
    // "-style" is the last word, so there is nothing to take as its value. The message names the
    // option with its dash, unlike the one for an unknown option.
    QTest::newRow("missing value") << QStringList{"hueset", "a.hueset", "-style"} << 2 << QStringList{}
                                   << QString("hueset: Missing value after '-style'.\n" + usage);
    QTest::newRow("value on a flag") << QStringList{"hueset", "--version=2"} << 2 << QStringList{}
                                     << QString("hueset: Unexpected value after '--version'.\n" + usage);
}

void tst_CommandLine::ParseCommandLine()
{
    QFETCH(QStringList, Arguments);
    QFETCH(int, ExitCode);
    QFETCH(QStringList, Operands);
    QFETCH(QString, MessageStart);

    // The leading :: is needed because the test slot has the same name; without it the lookup
    // would stop at the member function.
    const TCommandLine result = ::ParseCommandLine(Arguments);
    QCOMPARE(result.ExitCode.value_or(NoExit), ExitCode);
    QCOMPARE(result.Arguments, Operands);
    QVERIFY2(result.Message.startsWith(MessageStart), qPrintable(result.Message));
    // Every text starts with an empty string, so the check above proves nothing for these rows and
    // the emptiness has to be tested separately.
    if (MessageStart.isEmpty())
        QVERIFY(result.Message.isEmpty());
    if (ExitCode == 2)
        QVERIFY(result.Message.endsWith(QStringLiteral("Try 'hueset --help' for more information.\n")));
}

void tst_CommandLine::PickAndItsFormat_data()
{
    // Rows that expect exit code 2 must still fill all columns, but their Pick, Format, Copy and
    // NewLine values are not compared.
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<int>("ExitCode");
    QTest::addColumn<bool>("Pick");
    QTest::addColumn<TCopyFormat>("Format");
    QTest::addColumn<bool>("Copy");
    QTest::addColumn<bool>("NewLine");
    const TCopyFormat html = TCopyFormat::Html;
    QTest::newRow("no pick") << QStringList{"hueset", "a.hueset"} << NoExit << false << html << false << true;
    QTest::newRow("--pick: HTML") << QStringList{"hueset", "--pick"} << NoExit << true << html << false
                                  << true;
    QTest::newRow("--format rgb") << QStringList{"hueset", "--pick", "--format", "rgb"} << NoExit << true
                                  << TCopyFormat::Rgb << false << true;
    QTest::newRow("--format=cpp-hex first") << QStringList{"hueset", "--format=cpp-hex", "--pick"} << NoExit
                                            << true << TCopyFormat::CppHex << false << true;
    QTest::newRow("--format hsl") << QStringList{"hueset", "--pick", "--format", "hsl"} << NoExit << true
                                  << TCopyFormat::Hsl << false << true;
    // Every copy format by its key.
    for (const TCopyFormatInfo &info : CopyFormatTable) {
        const QString key = info.Key.toString();
        // The expected format comes from the same table entry as the key, so a format added to
        // CopyFormatTable is tested without a new row here. newRow copies its tag, so the
        // temporary string may go.
        QTest::newRow(qPrintable("--format " + key)) << QStringList{"hueset", "--pick", "--format", key}
                                                     << NoExit << true << info.Format << false << true;
    }
    QTest::newRow("--copy") << QStringList{"hueset", "--pick", "--copy", "--format", "css-rgb"} << NoExit
                            << true << TCopyFormat::CssRgb << true << true;
    QTest::newRow("--no-newline") << QStringList{"hueset", "--no-newline", "--pick"} << NoExit << true << html
                                  << false << false;
    // A notation has to match a key exactly: neither another case nor the label with its colon is
    // accepted. The rows after these show that the options for picking are errors without --pick,
    // even beside a palette.
    QTest::newRow("unknown notation")
        << QStringList{"hueset", "--pick", "--format", "rgba"} << 2 << false << html << false << true;
    QTest::newRow("key in upper case")
        << QStringList{"hueset", "--pick", "--format", "CSS-HEX"} << 2 << false << html << false << true;
    QTest::newRow("notation by its label")
        << QStringList{"hueset", "--pick", "--format", "RGB:"} << 2 << false << html << false << true;
    QTest::newRow("--format without --pick")
        << QStringList{"hueset", "--format", "rgb"} << 2 << false << html << false << true;
    QTest::newRow("--copy without --pick")
        << QStringList{"hueset", "--copy"} << 2 << false << html << false << true;
    QTest::newRow("--no-newline without --pick")
        << QStringList{"hueset", "--no-newline", "a.hueset"} << 2 << false << html << false << true;
    QTest::newRow("--format without its value")
        << QStringList{"hueset", "--pick", "--format"} << 2 << false << html << false << true;
}

void tst_CommandLine::PickTakesTheModernNotations()
{
    for (const TModernNotationInfo &info : ModernNotationTable) {
        // A modern notation uses the same --format option as the copy formats but lands in
        // PickModern and leaves PickFormat empty, so of the two at most one is set.
        const TCommandLine result =
            ::ParseCommandLine({"hueset", "--pick", "--format", info.Name.toString()});
        // This asks whether the optional is empty, not whether the code is zero: an ExitCode of 0
        // has a value and would fail here.
        QVERIFY2(!result.ExitCode, qPrintable(result.Message));
        QVERIFY(result.Pick);
        QCOMPARE(result.PickModern, std::optional<TModernNotation>(info.Notation));
        QVERIFY(!result.PickFormat);
    }
    // A copy format's key leaves the modern notation unset; names are exact.
    QVERIFY(!::ParseCommandLine({"hueset", "--pick", "--format", "css-hex"}).PickModern);
    QCOMPARE(::ParseCommandLine({"hueset", "--pick", "--format", "OKLCH"}).ExitCode, std::optional<int>(2));
}

void tst_CommandLine::PickAndItsFormat()
{
    QFETCH(QStringList, Arguments);
    QFETCH(int, ExitCode);
    QFETCH(bool, Pick);
    QFETCH(TCopyFormat, Format);
    QFETCH(bool, Copy);
    QFETCH(bool, NewLine);
    const TCommandLine result = ::ParseCommandLine(Arguments);
    QCOMPARE(result.ExitCode.value_or(NoExit), ExitCode);
    if (ExitCode == NoExit) {
        QCOMPARE(result.Pick, Pick);
        // Rows without --format expect Html, so this also pins DefaultCopyFormat to Html. Modern
        // notations cannot join this table, because for them --format is given while PickFormat
        // stays empty, which the has_value check would reject.
        QCOMPARE(result.PickFormat.value_or(DefaultCopyFormat), Format);
        // Only --format sets it; without it the window's copy choice applies.
        QCOMPARE(result.PickFormat.has_value(), Arguments.join(u' ').contains(QStringLiteral("--format")));
        QCOMPARE(result.PickCopy, Copy);
        QCOMPARE(result.PickNewLine, NewLine);
    } else {
        QVERIFY(result.Message.endsWith(QStringLiteral("Try 'hueset --help' for more information.\n")));
    }
}

void tst_CommandLine::HelpNamesTheSettingsFile()
{
    int asked = 0;
    // Counts its calls through the reference, so the test can tell when the parser asks for the
    // path. The count is 1 after the help and must still be 1 after a palette, a version request
    // and an unknown option.
    const auto settingsFile = [&asked] {
        ++asked;
        return QStringLiteral("/home/u/.config/Hueset/hueset.ini");
    };
    const TCommandLine help = ::ParseCommandLine({"hueset", "--help"}, settingsFile);
    QVERIFY2(help.Message.endsWith("\nSettings file: /home/u/.config/Hueset/hueset.ini\n"),
             qPrintable(help.Message));
    QCOMPARE(asked, 1);
    // Only the help asks where the file is.
    for (const QStringList &arguments :
         {QStringList{"hueset", "a.hueset"}, QStringList{"hueset", "--version"},
          QStringList{"hueset", "--bogus"}})
        ::ParseCommandLine(arguments, settingsFile);
    QCOMPARE(asked, 1);
}

void tst_CommandLine::ProgramAnswersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<int>("ExitCode");
    QTest::addColumn<QString>("OutStart");
    QTest::addColumn<QString>("ErrStart");
    QTest::addColumn<QString>("Contains");

    const QString version = QStringLiteral("hueset " HUESET_VERSION_TEXT "\n");
    // These are the arguments after the program name, as QProcess adds the name itself. An empty
    // OutStart or ErrStart demands that the stream stays silent, and Contains is searched in both
    // streams joined together.
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: hueset [options] [palette]\n"
                            << QString() << "-v, --version";
    // The program in its build folder keeps its settings beside itself.
    QTest::newRow("--help names the settings file")
        << QStringList{"--help"} << 0 << "Usage: hueset [options] [palette]\n"
        << QString()
        << "\nSettings file: " + QFileInfo(QStringLiteral(HUESET_EXE)).absolutePath() + "/hueset.ini\n";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString() << version;
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString() << version;
    QTest::newRow("unknown option") << QStringList{"--bogus", "a.hueset"} << 2 << QString()
                                    << "hueset: Unknown option 'bogus'.\nUsage: hueset"
                                    << "Try 'hueset --help'";
    QTest::newRow("missing value") << QStringList{"-platform"} << 2 << QString()
                                   << "hueset: Missing value after '-platform'.\nUsage: hueset"
                                   << "Try 'hueset --help'";
}

void tst_CommandLine::ProgramAnswersWithoutDisplay()
{
    QFETCH(QStringList, Arguments);
    QFETCH(int, ExitCode);
    QFETCH(QString, OutStart);
    QFETCH(QString, ErrStart);
    QFETCH(QString, Contains);

    QProcess program;
    program.setProcessEnvironment(EnvironmentWithoutDisplay());
    program.start(QStringLiteral(HUESET_EXE), Arguments);
    QVERIFY(program.waitForStarted(10000));
    // A program that opened its window instead of answering would run on for ever, so the wait is
    // limited to 20 seconds. After the kill a second, short wait lets the process end before
    // QProcess is destroyed.
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished(5000);
        QFAIL("the program did not end on its own");
    }
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    // Checked before the exit code, which means something only after a normal end. Qt aborts when
    // it finds no usable platform, so a program that creates its GUI application too early shows
    // up here as a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // QVERIFY2 instead of QCOMPARE, so that a failure prints what the program wrote.
    QVERIFY2(program.exitCode() == ExitCode, qPrintable(out + err));
    // Help and version go to standard output alone, a usage message to standard error alone.
    QVERIFY2(OutStart.isEmpty() ? out.isEmpty() : out.startsWith(OutStart), qPrintable(out));
    QVERIFY2(ErrStart.isEmpty() ? err.isEmpty() : err.startsWith(ErrStart), qPrintable(err));
    QVERIFY2((out + err).contains(Contains), qPrintable(out + err));
}

void tst_CommandLine::NameThatIsNotUtf8IsRefused_data()
{
    QTest::addColumn<QList<QByteArray>>("Argv");
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<QString>("Refused");
    // The doubled backslash is meant: the message shows each bad byte as the four characters \xe9,
    // not as the byte itself.
    const QString latin1 =
        QStringLiteral("The name \"latin1-\\xe9.gpl\" is not valid UTF-8 and cannot be used.");
    // In C++ a hex escape reads on for as long as hex digits follow. Here a dot ends it; a name
    // that goes on with a letter from a to f or a digit would need the literal split after the
    // escape.
    QTest::newRow("Latin-1") << QList<QByteArray>{"hueset", "latin1-\xe9.gpl"} << QStringList{} << latin1;
    QTest::newRow("Latin-1 in a folder")
        << QList<QByteArray>{"hueset", "/tmp/caf\xe9/p.hueset"} << QStringList{}
        << QStringLiteral("The name \"/tmp/caf\\xe9/p.hueset\" is not valid UTF-8 and cannot be used.");
    // A name in UTF-8 is the name as given.
    QTest::newRow("UTF-8") << QList<QByteArray>{"hueset", "caf\xc3\xa9 \xf0\x9f\x8e\xa8.hueset"}
                           << QStringList{QString::fromUtf8("caf\u00e9 \U0001F3A8.hueset")} << QString();
    // ED A0 80 follows the bit pattern of a three-byte sequence and would decode to U+D800, but
    // UTF-8 does not allow surrogates. All three bytes are listed in the message.
    QTest::newRow("encoded surrogate") << QList<QByteArray>{"hueset", "a\xed\xa0\x80.hueset"} << QStringList{}
                                       << QStringLiteral("The name \"a\\xed\\xa0\\x80.hueset\" is not valid "
                                                         "UTF-8 and cannot be used.");
}

// Qt reads arguments and file names as UTF-8; a name that is not would become another name
// (the same U+FFFD name for every such file), so it is refused, not opened.
void tst_CommandLine::NameThatIsNotUtf8IsRefused()
{
    QFETCH(QList<QByteArray>, Argv);
    QFETCH(QStringList, Arguments);
    QFETCH(QString, Refused);
    std::vector<char *> argv;
    // data() gives writable pointers into the fetched copy, as main() would receive them. They
    // stay valid only while Argv is neither changed nor destroyed, so Argv must outlive the call
    // below.
    for (QByteArray &arg : Argv)
        argv.push_back(arg.data());
    // The list passed to main() ends with a null pointer that argc does not count, hence the size
    // is taken from Argv and not from argv.
    argv.push_back(nullptr);
    const TCommandLine result = ReadCommandLine(int(Argv.size()), argv.data());
    // A refused name is not a usage error: ExitCode stays empty, the name is missing from
    // Arguments, and the text for the user is in RefusedArgument.
    QVERIFY(!result.ExitCode);
    QCOMPARE(result.Arguments, Arguments);
    QCOMPARE(result.RefusedArgument, Refused);
}

// The guiless main creates only a QCoreApplication, so this test itself needs no display either.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
