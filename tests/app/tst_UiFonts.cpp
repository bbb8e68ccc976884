/*
 * Checks how the faces and sizes of a design become fonts that exist on the machine.
 * ChooseUiFontFamilies and ChooseMonoFont ask a callback whether a family is installed, so their
 * tests describe an imagined machine with a lambda. UiFont, UiFontPixels and their helpers work
 * with the real fonts, so their results are held against UiFontFamilies and QFontInfo instead of
 * fixed names.
 */
#include "app/UiFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class tst_UiFonts : public QObject {
    Q_OBJECT

private slots:
    void firstInstalledCandidateWins();
    void fallsBackToSystemFonts();
    void designFacesMapToTheirKind_data();
    void designFacesMapToTheirKind();
    void chosenFamiliesAreInstalled();
    void stylesAndPixelSizes();
    void monoFontIsFirstInstalled_data();
    void monoFontIsFirstInstalled();
};

void tst_UiFonts::firstInstalledCandidateWins()
{
    // Two of the accepted families can serve as Sans. Liberation Sans must win because it is asked
    // for before Noto Sans, whatever the order in this lambda.
    const TUiFontFamilies families = ChooseUiFontFamilies([](const QString &Family) {
        return Family == u"Liberation Sans" || Family == u"Noto Sans" || Family == u"Noto Sans Mono";
    });
    QCOMPARE(families.Sans, QStringLiteral("Liberation Sans"));
    QCOMPARE(families.Mono, QStringLiteral("Noto Sans Mono"));
}

void tst_UiFonts::fallsBackToSystemFonts()
{
    const TUiFontFamilies families = ChooseUiFontFamilies([](const QString &) { return false; });
    QCOMPARE(families.Sans, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    QCOMPARE(families.Mono, QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    // Two empty names would compare equal above, so the fallback must also have a name.
    QVERIFY(!families.Sans.isEmpty());
}

void tst_UiFonts::designFacesMapToTheirKind_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("mono");
    QTest::addColumn<qreal>("designSize");
    QTest::addColumn<qreal>("pointSize");
    // Segoe UI and Tahoma shrink from 8 to 7.5 points, while the other faces here keep their size.
    QTest::newRow("Segoe UI") << "Segoe UI" << false << 8.0 << 7.5;
    // The lower-case spelling shows that the case of a face name does not matter.
    QTest::newRow("Tahoma") << "tahoma" << false << 8.0 << 7.5;
    QTest::newRow("Verdana") << "Verdana" << false << 9.0 << 9.0;
    QTest::newRow("Lucida Console") << "Lucida Console" << true << 9.0 << 9.0;
    QTest::newRow("Courier New") << "Courier New" << true << 9.0 << 9.0;
    // A face that is not known counts as proportional and keeps its size.
    QTest::newRow("unknown face") << "Some Face" << false << 11.0 << 11.0;
}

void tst_UiFonts::designFacesMapToTheirKind()
{
    QFETCH(QString, face);
    QFETCH(bool, mono);
    QFETCH(qreal, designSize);
    QFETCH(qreal, pointSize);
    QCOMPARE(IsMonoDesignFace(face), mono);
    QCOMPARE(UiFontFamily(face), mono ? UiFontFamilies().Mono : UiFontFamilies().Sans);
    QCOMPARE(UiPointSize(face, designSize), pointSize);
    const QFont font = UiFont(face, designSize);
    QCOMPARE(font.family(), UiFontFamily(face));
    QCOMPARE(font.pointSizeF(), pointSize);
}

void tst_UiFonts::chosenFamiliesAreInstalled()
{
    // The project's set-up installs DejaVu; whatever was chosen must be what Qt draws with.
    QCOMPARE(QFontInfo(UiFont(u"Segoe UI", 8)).family(), UiFontFamilies().Sans);
    QCOMPARE(QFontInfo(UiFont(u"Lucida Console", 9)).family(), UiFontFamilies().Mono);
    QVERIFY(QFontInfo(UiFont(u"Lucida Console", 9)).fixedPitch());
    QVERIFY(!QFontInfo(UiFont(u"Verdana", 9)).fixedPitch());
}

void tst_UiFonts::stylesAndPixelSizes()
{
    const QFont bold = UiFont(u"Verdana", 8, fsBold | fsUnderline);
    QVERIFY(bold.bold());
    QVERIFY(bold.underline());
    // The styles that were not asked for are checked too, which catches flags that are mixed up.
    QVERIFY(!bold.italic());
    QVERIFY(!bold.strikeOut());
    const QFont pixels = UiFontPixels(u"Segoe UI", 11, fsBold);
    // The pixel size shrinks like the point size: 11 * 7.5 / 8 is about 10.3, a whole 10. Verdana
    // below stays at 11.
    QCOMPARE(pixels.pixelSize(), 10);
    QVERIFY(pixels.bold());
    QCOMPARE(UiFontPixels(u"Verdana", 11).pixelSize(), 11);
}

void tst_UiFonts::monoFontIsFirstInstalled_data()
{
    QTest::addColumn<QStringList>("Installed");
    QTest::addColumn<QString>("Name");
    QTest::addColumn<int>("Size");
    // Each of the next rows takes away the winner of the row before, which shows the order of
    // preference: PT Mono, Lucida Console, Consolas. It is the reverse of the order in the list,
    // so the list cannot be what decides.
    QTest::newRow("all") << QStringList{"Consolas", "Lucida Console", "PT Mono"} << "PT Mono" << 9;
    QTest::newRow("two") << QStringList{"Consolas", "Lucida Console"} << "Lucida Console" << 9;
    // Consolas comes with size 10, the others with 9, so the size belongs to the chosen font.
    QTest::newRow("consolas") << QStringList{"Consolas"} << "Consolas" << 10;
    // An installed font that is no candidate is not taken; Courier New is the answer even when it
    // is not installed.
    QTest::newRow("none") << QStringList{"DejaVu Sans Mono"} << "Courier New" << 9;
}

void tst_UiFonts::monoFontIsFirstInstalled()
{
    QFETCH(QStringList, Installed);
    QFETCH(QString, Name);
    QFETCH(int, Size);
    const TMonoFont font =
        ChooseMonoFont([&Installed](const QString &Family) { return Installed.contains(Family); });
    QCOMPARE(font.Name, Name);
    QCOMPARE(font.Size, Size);
}

QTEST_MAIN(tst_UiFonts)
#include "tst_UiFonts.moc"
