#include "app/CommandLine.h"

#include "Version.h"

#include <QProcess>
#include <QTest>

namespace {

constexpr int NoExit = -1;

// The environment of a machine without a display: no X, no Wayland, no platform chosen.
QProcessEnvironment EnvironmentWithoutDisplay()
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char *Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        Environment.remove(QString::fromLatin1(Name));
    return Environment;
}

} // namespace

class tst_CommandLine : public QObject {
    Q_OBJECT

private slots:
    void ParseCommandLine_data();
    void ParseCommandLine();
    void PickAndItsFormat_data();
    void PickAndItsFormat();
    void ProgramAnswersWithoutDisplay_data();
    void ProgramAnswersWithoutDisplay();
};

void tst_CommandLine::ParseCommandLine_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<int>("ExitCode");
    QTest::addColumn<QStringList>("Operands");
    QTest::addColumn<QString>("MessageStart");

    const QString Version = QStringLiteral("hueset " HUESET_VERSION_TEXT "\n");
    const QString Usage = QStringLiteral("Usage: hueset [options] [palette]\n");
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
    QTest::newRow("Qt option and its value") << QStringList{"hueset", "-style", "Fusion", "a.hueset"}
                                             << NoExit << QStringList{"a.hueset"} << QString();
    QTest::newRow("Qt option after the palette")
        << QStringList{"hueset", "a.hueset", "-platform", "offscreen"} << NoExit << QStringList{"a.hueset"}
        << QString();
    QTest::newRow("Qt option with =") << QStringList{"hueset", "-platform=offscreen:fontengine=freetype", "a"}
                                      << NoExit << QStringList{"a"} << QString();
    QTest::newRow("Qt option with two dashes")
        << QStringList{"hueset", "--qwindowgeometry", "400x300+10+10", "a"} << NoExit << QStringList{"a"}
        << QString();
    QTest::newRow("Qt flag") << QStringList{"hueset", "-reverse", "a"} << NoExit << QStringList{"a"}
                             << QString();

    QTest::newRow("--help") << QStringList{"hueset", "--help"} << 0 << QStringList{} << Usage;
    QTest::newRow("-h") << QStringList{"hueset", "-h"} << 0 << QStringList{} << Usage;
    QTest::newRow("help with a palette")
        << QStringList{"hueset", "a.hueset", "--help"} << 0 << QStringList{} << Usage;
    QTest::newRow("--version") << QStringList{"hueset", "--version"} << 0 << QStringList{} << Version;
    QTest::newRow("-v") << QStringList{"hueset", "-v"} << 0 << QStringList{} << Version;

    QTest::newRow("unknown option") << QStringList{"hueset", "--bogus"} << 2 << QStringList{}
                                    << QString("hueset: Unknown option 'bogus'.\n" + Usage);
    QTest::newRow("unknown single-dash word") << QStringList{"hueset", "-hv"} << 2 << QStringList{}
                                              << QString("hueset: Unknown option 'hv'.\n" + Usage);
    QTest::newRow("unknown option beside a palette")
        << QStringList{"hueset", "a.hueset", "--bogus"} << 2 << QStringList{}
        << QString("hueset: Unknown option 'bogus'.\n" + Usage);
    QTest::newRow("missing value") << QStringList{"hueset", "a.hueset", "-style"} << 2 << QStringList{}
                                   << QString("hueset: Missing value after '-style'.\n" + Usage);
    QTest::newRow("value on a flag") << QStringList{"hueset", "--version=2"} << 2 << QStringList{}
                                     << QString("hueset: Unexpected value after '--version'.\n" + Usage);
}

void tst_CommandLine::ParseCommandLine()
{
    QFETCH(QStringList, Arguments);
    QFETCH(int, ExitCode);
    QFETCH(QStringList, Operands);
    QFETCH(QString, MessageStart);

    const TCommandLine Result = ::ParseCommandLine(Arguments);
    QCOMPARE(Result.ExitCode.value_or(NoExit), ExitCode);
    QCOMPARE(Result.Arguments, Operands);
    QVERIFY2(Result.Message.startsWith(MessageStart), qPrintable(Result.Message));
    if (MessageStart.isEmpty())
        QVERIFY(Result.Message.isEmpty());
    if (ExitCode == 2)
        QVERIFY(Result.Message.endsWith(QStringLiteral("Try 'hueset --help' for more information.\n")));
}

void tst_CommandLine::PickAndItsFormat_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<int>("ExitCode");
    QTest::addColumn<bool>("Pick");
    QTest::addColumn<int>("Notation");
    QTest::newRow("no pick") << QStringList{"hueset", "a.hueset"} << NoExit << false << int(TNotation::Html);
    QTest::newRow("--pick: HTML") << QStringList{"hueset", "--pick"} << NoExit << true
                                  << int(TNotation::Html);
    QTest::newRow("--format rgb") << QStringList{"hueset", "--pick", "--format", "rgb"} << NoExit << true
                                  << int(TNotation::Rgb);
    QTest::newRow("--format=cpp-hex first")
        << QStringList{"hueset", "--format=cpp-hex", "--pick"} << NoExit << true << int(TNotation::CppHex);
    QTest::newRow("--format hsl") << QStringList{"hueset", "--pick", "--format", "hsl"} << NoExit << true
                                  << int(TNotation::Hsl);
    QTest::newRow("unknown notation")
        << QStringList{"hueset", "--pick", "--format", "rgba"} << 2 << false << int(TNotation::Html);
    QTest::newRow("notation by its label")
        << QStringList{"hueset", "--pick", "--format", "RGB:"} << 2 << false << int(TNotation::Html);
    QTest::newRow("--format without --pick")
        << QStringList{"hueset", "--format", "rgb"} << 2 << false << int(TNotation::Html);
    QTest::newRow("--format without its value")
        << QStringList{"hueset", "--pick", "--format"} << 2 << false << int(TNotation::Html);
}

void tst_CommandLine::PickAndItsFormat()
{
    QFETCH(QStringList, Arguments);
    QFETCH(int, ExitCode);
    QFETCH(bool, Pick);
    QFETCH(int, Notation);
    const TCommandLine Result = ::ParseCommandLine(Arguments);
    QCOMPARE(Result.ExitCode.value_or(NoExit), ExitCode);
    if (ExitCode == NoExit) {
        QCOMPARE(Result.Pick, Pick);
        QCOMPARE(int(Result.PickNotation), Notation);
    } else {
        QVERIFY(Result.Message.endsWith(QStringLiteral("Try 'hueset --help' for more information.\n")));
    }
}

void tst_CommandLine::ProgramAnswersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<int>("ExitCode");
    QTest::addColumn<QString>("OutStart");
    QTest::addColumn<QString>("ErrStart");
    QTest::addColumn<QString>("Contains");

    const QString Version = QStringLiteral("hueset " HUESET_VERSION_TEXT "\n");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: hueset [options] [palette]\n"
                            << QString() << "-v, --version";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << Version << QString() << Version;
    QTest::newRow("-v") << QStringList{"-v"} << 0 << Version << QString() << Version;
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

    QProcess Program;
    Program.setProcessEnvironment(EnvironmentWithoutDisplay());
    Program.start(QStringLiteral(HUESET_EXE), Arguments);
    QVERIFY(Program.waitForStarted(10000));
    if (!Program.waitForFinished(20000)) {
        Program.kill();
        Program.waitForFinished(5000);
        QFAIL("the program did not end on its own");
    }
    const QString Out = QString::fromLocal8Bit(Program.readAllStandardOutput());
    const QString Err = QString::fromLocal8Bit(Program.readAllStandardError());
    QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(Program.exitCode() == ExitCode, qPrintable(Out + Err));
    // Help and version go to standard output alone, a usage message to standard error alone.
    QVERIFY2(OutStart.isEmpty() ? Out.isEmpty() : Out.startsWith(OutStart), qPrintable(Out));
    QVERIFY2(ErrStart.isEmpty() ? Err.isEmpty() : Err.startsWith(ErrStart), qPrintable(Err));
    QVERIFY2((Out + Err).contains(Contains), qPrintable(Out + Err));
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
