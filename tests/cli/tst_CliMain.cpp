#include "cli/CliRunner.h"

#include "Version.h"

class tst_CliMain : public QObject {
    Q_OBJECT

private slots:
    void Help_data();
    void Help();
    void Version();
    void UsageErrors_data();
    void UsageErrors();
};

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
    QVERIFY(run.Out.contains(
        "  convert [--from NOTATION] [--all | --to NOTATION | --template TEMPLATE] [--] TEXT\n"));
    QVERIFY(run.Out.contains(
        "FILE, IN and OUT may be \"-\": standard input for FILE and IN, standard output for\n"));
    QCOMPARE(run.Err, QString());
}

void tst_CliMain::Version()
{
    const TCliRun run = RunCli({"--version"});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, QString("hueset-cli " HUESET_VERSION "\n"));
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

QTEST_GUILESS_MAIN(tst_CliMain)
#include "tst_CliMain.moc"
