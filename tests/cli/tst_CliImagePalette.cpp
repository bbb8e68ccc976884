/*
 * Runs the command-line program on small generated images and checks its exit code, its two output
 * streams and the palettes it makes. The images go into one temporary folder shared by the tests,
 * so each test picks its own file names. In the table-driven tests a _data slot fills the rows,
 * and Qt Test calls the slot of the same name once for each row. A bad command line must end with
 * code 2, an unusable image with code 1.
 */
#include "CliRunner.h"
#include "palette/ColorPalette.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/stat.h>

// hueset-cli palette from-image: the dominant colours of an image as a palette file.
class tst_CliImagePalette : public QObject {
    Q_OBJECT

private slots:
    void PrintsTheColorsLargestFirst();
    void WritesOutInTheFormatAsked();
    void TwoRunsGiveTheSameBytes();
    void ColorsOption_data();
    void ColorsOption();
    void BadImagesEndInAMessage_data();
    void BadImagesEndInAMessage();

private:
    // Saves the three-colour image in FDir under Name and returns its full path; a second call
    // with the same name overwrites the file.
    QString Blocks(const char *Name, const char *Format = "png");

    QTemporaryDir FDir;
};

QString tst_CliImagePalette::Blocks(const char *Name, const char *Format)
{
    // Orange 60 %, navy 30 %, white 10 %.
    QImage image(100, 30, QImage::Format_RGB32);
    QPainter p(&image);
    // The bands meet at x = 60 and x = 90 and cover all 3000 pixels (1800, 900 and 300). A gap
    // would leave undefined pixels, since a new QImage is not cleared.
    p.fillRect(0, 0, 60, 30, QColor(255, 165, 0));
    p.fillRect(60, 0, 30, 30, QColor(0, 0, 128));
    p.fillRect(90, 0, 10, 30, QColor(255, 255, 255));
    p.end();
    const QString path = FDir.filePath(QLatin1StringView(Name));
    // QVERIFY returns without a value, so it cannot be used in a helper that returns a path;
    // qFatal ends the test program instead.
    if (!image.save(path, Format))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_CliImagePalette::PrintsTheColorsLargestFirst()
{
    const TCliRun run = RunCli({"palette", "from-image", "--to", "hex", Blocks("blocks.png")});
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, QStringLiteral("ffa500\n000080\nffffff\n"));
}

void tst_CliImagePalette::WritesOutInTheFormatAsked()
{
    const QString out = FDir.filePath("beach.hueset");
    // Four colours are allowed but the image holds three, so three entries are expected below: the
    // option is an upper bound.
    const TCliRun run = RunCli({"palette", "from-image", Blocks("beach.png"), "--colors=4", out});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, QString());
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromFile(out));
    QCOMPARE(palette.PaletteName(), QStringLiteral("beach"));
    QCOMPARE(palette.ColorGroupCount(), 1);
    const TColorGroup &group = palette.GetColorGroup(0);
    QCOMPARE(group.GroupName(), QStringLiteral("beach"));
    QCOMPARE(group.Count(), 3);
    QCOMPARE(group.GetColorItem(0).Name, QStringLiteral("orange, 60 %"));
    QCOMPARE(group.GetColorItem(1).Name, QStringLiteral("navy, 30 %"));
    QCOMPARE(group.GetColorItem(2).Name, QStringLiteral("white, 10 %"));
    QCOMPARE(group.GetColorItem(1).Color, RgbToColor(0, 0, 128));
}

void tst_CliImagePalette::TwoRunsGiveTheSameBytes()
{
    // A JPEG: many distinct colours around the three, so the clustering has work to do.
    const QString image = Blocks("photo.jpg", "jpeg");
    const TCliRun first = RunCli({"palette", "from-image", "--colors", "16", image});
    const TCliRun second = RunCli({"palette", "from-image", "--colors", "16", image});
    QCOMPARE(first.ExitCode, 0);
    // Two empty outputs would also be equal, so the first must be seen to hold a palette.
    QVERIFY(first.OutBytes.contains("\"Palette\""));
    QCOMPARE(first.OutBytes, second.OutBytes);
}

void tst_CliImagePalette::ColorsOption_data()
{
    QTest::addColumn<QStringList>("Args");
    QTest::addColumn<QString>("Error");
    // 1 and 65 are the nearest values outside the range.
    QTest::newRow("one") << QStringList{"--colors", "1"} << "--colors takes a number from 2 to 64";
    QTest::newRow("65") << QStringList{"--colors=65"} << "--colors takes a number from 2 to 64";
    QTest::newRow("text") << QStringList{"--colors", "many"} << "--colors takes a number from 2 to 64";
    QTest::newRow("missing") << QStringList{"--colors"} << "--colors needs a number";
    QTest::newRow("format") << QStringList{"--to", "bmp"} << "unknown palette format bmp";
}

void tst_CliImagePalette::ColorsOption()
{
    QFETCH(QStringList, Args);
    QFETCH(QString, Error);
    // Args follow the image path, so in the row "missing" --colors is the last word and has no
    // value to take.
    const TCliRun run = RunCli(QStringList{"palette", "from-image", Blocks("opt.png")} + Args);
    QCOMPARE(run.ExitCode, 2);
    QVERIFY2(run.Err.contains(Error), qPrintable(run.Err));
}

void tst_CliImagePalette::BadImagesEndInAMessage_data()
{
    QTest::addColumn<QString>("Kind");
    QTest::addColumn<QString>("Error");
    QTest::newRow("not an image") << "text"
                                  << "is not an image that can be read";
    QTest::newRow("fifo") << "fifo"
                          << "is not a regular file";
    QTest::newRow("missing") << "missing"
                             << "does not exist";
    QTest::newRow("transparent") << "transparent"
                                 << "has no opaque pixels";
}

void tst_CliImagePalette::BadImagesEndInAMessage()
{
    QFETCH(QString, Kind);
    QFETCH(QString, Error);
    // The name ends in .png whatever the content. For "missing" no branch below makes the file.
    const QString path = FDir.filePath(Kind + ".png");
    if (Kind == u"text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("GIMP Palette\n");
    } else if (Kind == u"fifo") {
        // A plain open of a FIFO for reading waits for a writer, and none ever comes here.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (Kind == u"transparent") {
        QImage clear(8, 8, QImage::Format_ARGB32);
        // PNG keeps the alpha channel, so all 64 pixels are still fully transparent when the
        // program reads them.
        clear.fill(Qt::transparent);
        QVERIFY(clear.save(path));
    }
    const TCliRun run = RunCli({"palette", "from-image", path}, {}, 10000);
    QCOMPARE(run.ExitCode, 1);
    QVERIFY2(run.Err.contains(Error), qPrintable(run.Err));
    QCOMPARE(run.Out, QString());
}

QTEST_GUILESS_MAIN(tst_CliImagePalette)
#include "tst_CliImagePalette.moc"
