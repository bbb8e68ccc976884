// The Notations tab of the whole program under the test run's X server, driven
// through AT-SPI by the accessible names of its controls on the runner's private
// D-Bus session; the clipboard is read from outside with xclip.

#include "ProgramRunner.h"

#include "TestFiles.h"
#include "color/IccCmyk.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString CmykProfile = QStringLiteral(HUESET_TEST_CMYK_PROFILE);

QString Clipboard()
{
    QProcess xclip;
    xclip.start("xclip", {"-o", "-selection", "clipboard"});
    if (!xclip.waitForFinished(10000)) {
        xclip.kill();
        xclip.waitForFinished(2000);
        return {};
    }
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

} // namespace

class tst_MainProgramNotations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void OklchTextSetsTheColourAndATemplateIsCopied();
    void TemplateChosenFromTheMenuIsWhatCtrlAltCCopies();
};

void tst_MainProgramNotations::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (DISPLAY)");
    QVERIFY2(!QStandardPaths::findExecutable("xclip").isEmpty(), "xclip is missing");
    QVERIFY2(QFileInfo(CmykProfile).isFile(), qPrintable(CmykProfile + " is missing"));
}

void tst_MainProgramNotations::OklchTextSetsTheColourAndATemplateIsCopied()
{
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    // A template and the profile as the settings file keeps them from an earlier run.
    QVERIFY(WriteAll(runner.IniPath(),
                     "[NOTATIONS]\r\nCmykProfile=" + CmykProfile.toUtf8() +
                         "\r\n[COPY TEMPLATES]\r\nTemplate1=\"vec3({rf:.2f}, {gf:.2f}, {bf:.2f}) "
                         "0x{HEX}\"\r\n"));
    const QString started = runner.StartWithAccessibility();
    QVERIFY2(started.isEmpty(), qPrintable(started));

    const TIccCmyk profile = TIccCmyk::FromFile(CmykProfile);
    const QString cmykLabel = "CMYK (" + profile.Name() + "):";
    QString error;
    const QMap<QString, QString> shown = runner.Drive(
        {"press", "Notations", "set-text", "OKLCH:", "oklch(62.8% 0.2577 29.23)", "press", "Set OKLCH",
         "press", "Copy template 1", "texts", "HTML:", "RGB:", "OKLCH:", "Name:", cmykLabel},
        error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(shown.value("HTML:"), QString("#FF0000"));
    QCOMPARE(shown.value("RGB:"), QString("255,000,000"));
    QCOMPARE(shown.value("OKLCH:"), QString("oklch(62.8% 0.2577 29.23)"));
    QCOMPARE(shown.value("Name:"), QString("red"));
    QCOMPARE(shown.value(cmykLabel), profile.Text(RgbToColor(255, 0, 0)));
    QCOMPARE(Clipboard(), QString("vec3(1.00, 0.00, 0.00) 0xFF0000"));

    // A text from outside sRGB is mapped, and its row's Copy gives the mapped colour's text.
    const QMap<QString, QString> mapped =
        runner.Drive({"set-text", "OKLCH:", "oklch(70% 0.4 150)", "press", "Set OKLCH", "press", "Copy OKLCH",
                      "texts", "OKLCH:", "HTML:"},
                     error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(mapped.value("HTML:") != QString("#FF0000"));
    QCOMPARE(Clipboard(), mapped.value("OKLCH:"));

    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
    const QByteArray ini = ReadAll(runner.IniPath());
    QVERIFY(ini.contains("[COPY TEMPLATES]\r\nTemplate1=\"vec3({rf:.2f}, {gf:.2f}, {bf:.2f}) 0x{HEX}\"\r\n"));
    QVERIFY(ini.contains("CmykProfile=" + CmykProfile.toUtf8()));
}

void tst_MainProgramNotations::TemplateChosenFromTheMenuIsWhatCtrlAltCCopies()
{
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    QVERIFY(WriteAll(runner.IniPath(), "[MAIN]\r\nLastColor=#FF6600\r\n\r\n"
                                       "[COPY TEMPLATES]\r\nTemplate1=\"{r}\"\r\nTemplate2=\"0x{HEX}\"\r\n"));
    const QString started = runner.StartWithAccessibility();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    const auto key = [](const QString &Keys) {
        TProgramRunner::Xdotool({QStringLiteral("key"), Keys});
        QTest::qWait(400);
    };
    TProgramRunner::ClickAt(runner.AccessibleCentre("Color name:"));
    QTest::qWait(400);
    key("ctrl+alt+c");
    QTRY_COMPARE_WITH_TIMEOUT(Clipboard(), QString("#FF6600"), 10000);
    // Color, Copy format, Template 2: by their mnemonics, as a keyboard user chooses it.
    key("alt+c");
    key("f");
    QVERIFY(runner.AccessibleCentre("Template 2: 0x{HEX}").x() >= 0); // the entry is listed
    key("2");
    key("ctrl+alt+c");
    QTRY_COMPARE_WITH_TIMEOUT(Clipboard(), QString("0xFF6600"), 10000);

    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
    QVERIFY(ReadAll(runner.IniPath()).contains("CopyFormat=template-2\r\n"));
}

QTEST_GUILESS_MAIN(tst_MainProgramNotations)
#include "tst_MainProgramNotations.moc"
