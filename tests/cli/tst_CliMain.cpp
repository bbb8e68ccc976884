#include "cli/CliRunner.h"

#include "Version.h"

#include <QFile>
#include <QTemporaryDir>

class tst_CliMain : public QObject {
    Q_OBJECT

private slots:
    void Help_data();
    void Help();
    void Version();
    void UsageErrors_data();
    void UsageErrors();
    void ReadmeExamplesRun();
};

namespace {

// The words of a shell line: blanks split, double quotes group; nothing else is special.
QStringList ShellWords(const QString &Line)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (const QChar c : Line) {
        if (c == u'"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == u' ' && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else if (c == u'#' && !quoted && !inWord) {
            break;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

} // namespace

void tst_CliMain::Help_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << "--help";
    QTest::newRow("-h") << "-h";
}

void tst_CliMain::Help()
{
    QFETCH(QString, option);
    const TCliRun run = RunCli({option});
    QCOMPARE(run.ExitCode, 0);
    QVERIFY(run.Out.startsWith("Usage: hueset-cli COMMAND"));
    QVERIFY(run.Out.contains("  convert [--from NOTATION] [--] TEXT\n"));
    QVERIFY(run.Out.contains(
        "FILE, IN and OUT may be \"-\": standard input for FILE and IN, standard output for\n"));
    QCOMPARE(run.Err, QString());
}

void tst_CliMain::Version()
{
    const TCliRun run = RunCli({"--version"});
    QCOMPARE(run.ExitCode, 0);
    // The same version text as the window's program prints.
    QCOMPARE(run.Out, QString("hueset-cli " HUESET_VERSION_TEXT "\n"));
}

void tst_CliMain::UsageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << QStringList{} << "";
    QTest::newRow("unknown command") << QStringList{"paint", "x"} << "hueset-cli: unknown command paint\n";
    QTest::newRow("option instead of command")
        << QStringList{"--from", "rgb"} << "hueset-cli: unknown command --from\n";
}

void tst_CliMain::UsageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const TCliRun run = RunCli(args);
    QCOMPARE(run.ExitCode, 2);
    QVERIFY2(run.Err.startsWith(message + (message.isEmpty() ? "" : "\n") + "Usage: hueset-cli"),
             qPrintable(run.Err));
    QCOMPARE(run.Out, QString());
}

void tst_CliMain::ReadmeExamplesRun()
{
    // Every hueset-cli command the README shows runs as written from the top of the tree,
    // its output files going into a folder of the test's own.
    QFile readme(QStringLiteral(HUESET_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(u'\n');
    QTemporaryDir out;
    QVERIFY(out.isValid());
    int commands = 0;
    for (const QString &line : lines) {
        const QStringList words = ShellWords(line.trimmed());
        if (words.value(0) != u"build/bin/hueset-cli")
            continue;
        QStringList args = words.mid(1);
        for (QString &arg : args) {
            // Files of the tree are read where they are; new names are written into the folder.
            const QString inTree = QStringLiteral(HUESET_SOURCE_DIR "/") + arg;
            if (arg.contains(u'/') && !arg.startsWith(u'-')) {
                QVERIFY2(QFile::exists(inTree), qPrintable(line));
                arg = inTree;
            } else if (arg.contains(u'.') && !arg.startsWith(u'-') && !arg.contains(u'(')) {
                arg = out.filePath(arg);
            }
        }
        const TCliRun run = RunCli(args);
        QVERIFY2(run.ExitCode == 0, qPrintable(line + u'\n' + run.Err));
        ++commands;
    }
    QVERIFY(commands >= 4);
}

QTEST_GUILESS_MAIN(tst_CliMain)
#include "tst_CliMain.moc"
