/*
 * Tests image reading from raw bytes to the colours extracted from them. The helpers in the
 * unnamed namespace make the inputs: Qt's writers encode the ordinary pictures, while the GIF and
 * the oversized PNG are put together byte by byte. An input goes to ReadImageData, or through a
 * temporary file to ReadImageFile or IsImageFile, and the test then checks the extracted colours,
 * the wording of the error or the yes-or-no answer. Slots ending in _data supply rows, and QTest
 * runs the slot of the same name once for each row.
 */
#include "color/ColorExtraction.h"
#include "image/ImageDecoding.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <zlib.h>

namespace {

struct TBlock {
    QColor Color;
    int Columns;
};

// Columns are percentages that add up to 100. They stand in falling order because the format test
// compares extracted colour i with entry i.
const std::vector<TBlock> Blocks = {
    {QColor(255, 99, 71), 40}, {QColor(30, 144, 255), 25}, {QColor(50, 205, 50), 20},
    {QColor(255, 215, 0), 10}, {QColor(75, 0, 130), 5},
};

QImage BlockImage(QImage::Format Format)
{
    QImage image(400, 100, Format);
    QPainter painter(&image);
    int x = 0;
    for (const TBlock &block : Blocks) {
        // Four pixels per percent: the first block takes 40 * 4 = 160 columns, and the five
        // together fill the 400 exactly. QImage does not clear its memory, so an uncovered column
        // would hold arbitrary pixels.
        painter.fillRect(x, 0, block.Columns * 4, 100, block.Color);
        x += block.Columns * 4;
    }
    return image;
}

QByteArray Encoded(const QImage &Image, const char *Format, int Quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, Format);
    writer.setQuality(Quality);
    // QVERIFY returns without a value, so it cannot be used in a function that returns one; a
    // failure here ends the whole run through qFatal.
    if (!writer.write(Image))
        qFatal("could not encode: %s", qPrintable(writer.errorString()));
    return bytes;
}

QString Write(const QTemporaryDir &Dir, const QString &Name, const QByteArray &Bytes)
{
    const QString path = Dir.filePath(Name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size())
        qFatal("could not write %s", qPrintable(path));
    // The file is flushed and closed as it goes out of scope, so the caller reads the full
    // content. The path is good only while Dir lives, since QTemporaryDir removes its folder when
    // destroyed.
    return path;
}

// A GIF of Frames frames of Width x Height, frame i filled with colour index i % 2 (red, blue).
// The pixel codes are written uncompressed: a clear code every two pixels keeps the LZW code
// width at 3 bits.
QByteArray Gif(int Width, int Height, int Frames)
{
    QByteArray out("GIF89a");
    const auto word = [&out](int V) {
        out.append(char(V & 0xFF));
        out.append(char((V >> 8) & 0xFF));
    };
    word(Width);
    word(Height);
    out.append(char(0x80)); // global table of 2 entries
    out.append('\0');
    out.append('\0');
    out.append(QByteArray::fromHex("ff00000000ff"));
    out.append(QByteArray::fromHex("21ff0b4e45545343415045322e300301000000")); // loop forever
    for (int f = 0; f < Frames; ++f) {
        out.append(QByteArray::fromHex("21f904000a000000")); // 0.1 s delay
        out.append(',');
        word(0);
        word(0);
        word(Width);
        word(Height);
        out.append('\0');
        out.append(char(2)); // LZW minimum code size
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        // Packs 3-bit codes from the low bit upwards and passes on each full byte. In a blue frame
        // the first codes 4, 1, 1 give 4 + 8 + 64 = 76, so byte 4C goes out and one bit waits for
        // the next code.
        const auto code = [&](int C) {
            bits |= quint32(C) << count;
            count += 3;
            while (count >= 8) {
                data.append(char(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        };
        for (int p = 0; p < Width * Height; ++p) {
            if (p % 2 == 0)
                code(4);
            code(f % 2);
        }
        code(5);
        // Up to 7 bits can be left over, and without this the end code could be cut off. An 8 x 8
        // frame has 97 codes, 291 bits, so its 37th byte holds the last 3.
        if (count > 0)
            data.append(char(bits & 0xFF));
        // A length byte can count to 255 at most, so the data goes out in pieces, and the zero
        // length after them ends the frame's data.
        for (qsizetype i = 0; i < data.size(); i += 255) {
            const QByteArray chunk = data.mid(i, 255);
            out.append(char(chunk.size()));
            out.append(chunk);
        }
        out.append('\0');
    }
    out.append(';');
    return out;
}

void PngChunk(QByteArray &Out, const char *Type, const QByteArray &Data)
{
    const auto be32 = [&Out](quint32 V) {
        for (int s = 24; s >= 0; s -= 8)
            Out.append(char((V >> s) & 0xFF));
    };
    be32(quint32(Data.size()));
    // The checksum covers the type and the data, but the length before it counts the data alone,
    // so IEND has length 0.
    const QByteArray typed = QByteArray(Type) + Data;
    Out.append(typed);
    be32(quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
}

// A complete, valid PNG of Size x Size black RGBA pixels (Size * Size * 4 bytes once decoded),
// its deflate stream built from one flushed block of zeros repeated.
QByteArray HugePng(int Size)
{
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a");
    QByteArray header;
    for (quint32 v : {quint32(Size), quint32(Size)})
        for (int s = 24; s >= 0; s -= 8)
            header.append(char((v >> s) & 0xFF));
    header.append(QByteArray::fromHex("0806000000"));
    PngChunk(png, "IHDR", header);

    // Each row starts with a filter byte, which is 0 here, so the whole stream is zeros. For Size
    // 256 a row is 1025 bytes, the total 262400 and a piece of 16 rows 16400. The sums are 64-bit
    // because 30000 gives about 3.6 billion bytes.
    const qint64 rowBytes = qint64(Size) * 4 + 1;
    const qint64 total = rowBytes * Size;
    const qint64 piece = rowBytes * 16; // Size must be a multiple of 16
    const QByteArray zeros(piece, '\0');
    z_stream stream{};
    deflateInit(&stream, 9);
    QByteArray block(int(deflateBound(&stream, uLong(piece))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
    stream.avail_in = uInt(piece);
    stream.next_out = reinterpret_cast<Bytef *>(block.data());
    stream.avail_out = uInt(block.size());
    deflate(&stream, Z_FULL_FLUSH);
    const QByteArray first = block.left(block.size() - int(stream.avail_out));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
    stream.avail_in = uInt(piece);
    stream.next_out = reinterpret_cast<Bytef *>(block.data());
    stream.avail_out = uInt(block.size());
    // The full flush above ended on a byte boundary and dropped the history, so this second output
    // has no zlib header and refers to nothing before it; that is what lets it be repeated. The
    // first output was copied out beforehand because this call writes over the same buffer.
    deflate(&stream, Z_FULL_FLUSH);
    const QByteArray repeated = block.left(block.size() - int(stream.avail_out));
    deflateEnd(&stream);

    QByteArray zlib = first; // the zlib header and the first piece
    // The first piece is already in, so Size 256 appends 15 more and 30000 appends 1874.
    for (qint64 done = piece; done < total; done += piece)
        zlib.append(repeated);
    zlib.append(QByteArray::fromHex("0300")); // an empty final block
    // Adler-32 of zeros needs no pass over the data: the low sum stays 1 and the high sum grows by
    // 1 a byte. For Size 256 that is 262400 % 65521 = 316, giving 013C0001.
    const quint32 adler = (quint32(total % 65521) << 16) | 1u;
    for (int s = 24; s >= 0; s -= 8)
        zlib.append(char((adler >> s) & 0xFF));
    // A decoder joins the IDAT chunks into one stream, so a cut every 1 MiB may fall anywhere,
    // even inside a block.
    for (qsizetype i = 0; i < zlib.size(); i += 1 << 20)
        PngChunk(png, "IDAT", zlib.mid(i, 1 << 20));
    PngChunk(png, "IEND", {});
    return png;
}

std::vector<TExtractedColor> Extract(const TDecodedImage &Image, int Count = DefaultExtractedColors)
{
    return ExtractColors(ImagePixels(Image.Image), Count);
}

} // namespace

class TestImageDecoding : public QObject {
    Q_OBJECT

private slots:
    void FormatsGiveTheSameColors_data()
    {
        QTest::addColumn<QByteArray>("Bytes");
        QTest::newRow("png") << Encoded(BlockImage(QImage::Format_RGB32), "png");
        QTest::newRow("16-bit png") << Encoded(BlockImage(QImage::Format_RGBA64), "png");
        QTest::newRow("bmp") << Encoded(BlockImage(QImage::Format_RGB32), "bmp");
        QTest::newRow("webp lossless") << Encoded(BlockImage(QImage::Format_RGB32), "webp", 100);
        QTest::newRow("tiff") << Encoded(BlockImage(QImage::Format_RGB32), "tiff");
        // The same colours stored in Display P3 with its profile embedded.
        QImage p3 = BlockImage(QImage::Format_RGB32);
        p3.setColorSpace(QColorSpace::SRgb);
        // Changes the stored numbers as well as the profile, so a reader that ignored the profile
        // would get other colours. The conversion needs a source space, which is why sRGB is set
        // first.
        p3.convertToColorSpace(QColorSpace::DisplayP3);
        QTest::newRow("jpeg, Display P3 profile") << Encoded(p3, "jpeg", 98);
        QTest::newRow("png, Display P3 profile") << Encoded(p3, "png");
    }
    void FormatsGiveTheSameColors()
    {
        QFETCH(QByteArray, Bytes);
        const TDecodedImage image = ReadImageData(Bytes, QStringLiteral("blocks"));
        QVERIFY2(image.IsValid(), qPrintable(image.Error));
        const std::vector<TExtractedColor> colors = Extract(image, int(Blocks.size()));
        QCOMPARE(colors.size(), Blocks.size());
        for (std::size_t i = 0; i < Blocks.size(); ++i) {
            const TOklab expected = ColorToOklab(
                RgbToColor(Blocks[i].Color.red(), Blocks[i].Color.green(), Blocks[i].Color.blue()));
            QVERIFY2(
                DeltaEOk(colors[i].Lab, expected) < 0.02,
                qPrintable(
                    QStringLiteral("colour %1: deltaE OK %2").arg(i).arg(DeltaEOk(colors[i].Lab, expected))));
            // Share is a fraction: 0.40 * 100 matches the 40 of the first block, and one point
            // either way is allowed.
            QVERIFY(std::abs(colors[i].Share * 100 - Blocks[i].Columns) <= 1);
        }
    }

    void GreyImagesReadAsGrey_data()
    {
        QTest::addColumn<int>("Format");
        QTest::newRow("8-bit") << int(QImage::Format_Grayscale8);
        QTest::newRow("16-bit") << int(QImage::Format_Grayscale16);
    }
    void GreyImagesReadAsGrey()
    {
        QFETCH(int, Format);
        QImage grey(64, 64, QImage::Format(Format));
        grey.fill(QColor(90, 90, 90));
        const TDecodedImage image = ReadImageData(Encoded(grey, "png"), QStringLiteral("grey"));
        QVERIFY2(image.IsValid(), qPrintable(image.Error));
        const std::vector<TExtractedColor> colors = Extract(image);
        QCOMPARE(colors.size(), std::size_t(1));
        QCOMPARE(colors[0].Color, RgbToColor(90, 90, 90));
    }

    void AnimationGivesItsFirstFrame()
    {
        const TDecodedImage image = ReadImageData(Gif(8, 8, 2), QStringLiteral("anim.gif"));
        QVERIFY2(image.IsValid(), qPrintable(image.Error));
        const std::vector<TExtractedColor> colors = Extract(image);
        QCOMPARE(colors.size(), std::size_t(1));
        // Frame 1 is blue, so a lone red shows that the later frame was not mixed in.
        QCOMPARE(colors[0].Color, clRed);
    }

    void TenThousandFramesReadQuickly()
    {
        QTemporaryDir dir;
        // Each frame takes 31 bytes, about 310 KB in all; decoding every frame would be ten
        // thousand times the work of the one needed.
        const QString path = Write(dir, QStringLiteral("many.gif"), Gif(4, 4, 10000));
        const TDecodedImage image = ReadImageFile(path);
        QVERIFY2(image.IsValid(), qPrintable(image.Error));
        QCOMPARE(Extract(image).at(0).Color, clRed);
    }

    void BadInputEndsInAMessage_data()
    {
        QTest::addColumn<QByteArray>("Bytes");
        QTest::addColumn<QString>("Message");
        const QByteArray png = Encoded(BlockImage(QImage::Format_RGB32), "png");
        const QByteArray jpeg = Encoded(BlockImage(QImage::Format_RGB32), "jpeg");
        QTest::newRow("truncated png") << png.left(png.size() / 2) << QStringLiteral("could not be read");
        // These 40 bytes are the 8-byte signature, the 25-byte IHDR chunk and 7 bytes of what
        // follows, so the type can be recognised but there is no picture data.
        QTest::newRow("png header only") << png.left(40) << QStringLiteral("could not be read");
        QTest::newRow("truncated jpeg") << jpeg.left(200) << QStringLiteral("could not be read");
        QTest::newRow("text named .png")
            << QByteArray("{\n \"Palette\": []\n}\n") << QStringLiteral("is not an image");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("is not an image");
        // A PNG header of 0 x 0 pixels.
        QByteArray zero = QByteArray::fromHex("89504e470d0a1a0a");
        PngChunk(zero, "IHDR", QByteArray::fromHex("00000000000000000806000000"));
        PngChunk(zero, "IEND", {});
        QTest::newRow("0 x 0 png") << zero << QStringLiteral("could not be read");
    }
    void BadInputEndsInAMessage()
    {
        QFETCH(QByteArray, Bytes);
        QFETCH(QString, Message);
        QTemporaryDir dir;
        const TDecodedImage image = ReadImageFile(Write(dir, QStringLiteral("bad.png"), Bytes));
        QVERIFY(!image.IsValid());
        QVERIFY2(image.Error.contains(Message), qPrintable(image.Error));
        QVERIFY(image.Error.contains(QStringLiteral("bad.png")));
    }

    void HugeImageIsRefusedByItsSize()
    {
        // The generator makes real PNGs: a small one decodes whole.
        const QImage small = QImage::fromData(HugePng(256), "png");
        QCOMPARE(small.size(), QSize(256, 256));
        // This is the last pixel of the last row, so the stream was decoded to its end; four zero
        // bytes are a fully transparent black.
        QCOMPARE(small.pixel(255, 255), qRgba(0, 0, 0, 0));
        QTemporaryDir dir;
        // 30 000 x 30 000 RGBA: 3.6 GB of pixels, a few MB of file.
        const QString path = Write(dir, QStringLiteral("huge.png"), HugePng(30000));
        const TDecodedImage image = ReadImageFile(path);
        QVERIFY(!image.IsValid());
        QVERIFY2(image.Error.contains(QStringLiteral("is too large")), qPrintable(image.Error));
    }

    void FifoIsNotRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pipe.png"));
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // Opening a FIFO to read blocks until something opens it to write, and nothing does here,
        // so both calls must look at the file type first or the test would hang.
        QVERIFY(!IsImageFile(path));
        const TDecodedImage image = ReadImageFile(path);
        QVERIFY(!image.IsValid());
        QVERIFY2(image.Error.contains(QStringLiteral("is not a regular file")), qPrintable(image.Error));
    }

    void MissingFileIsNamed()
    {
        const TDecodedImage image = ReadImageFile(QStringLiteral("/nonexistent/x.png"));
        QVERIFY(image.Error.contains(QStringLiteral("\"/nonexistent/x.png\" does not exist")));
    }

    void TransparentImageGivesNoColors()
    {
        QImage clear(32, 32, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        const TDecodedImage image = ReadImageData(Encoded(clear, "png"), QStringLiteral("clear"));
        // The read itself succeeds; fully transparent pixels yield no colours, and that is not an
        // error.
        QVERIFY(image.IsValid());
        QVERIFY(Extract(image).empty());
    }

    void ContentTellsImagesFromPalettes_data()
    {
        QTest::addColumn<QByteArray>("Bytes");
        QTest::addColumn<bool>("IsImage");
        const QImage small = BlockImage(QImage::Format_RGB32).scaled(20, 5);
        QTest::newRow("png") << Encoded(small, "png") << true;
        QTest::newRow("jpeg") << Encoded(small, "jpeg") << true;
        QTest::newRow("gif") << Gif(2, 2, 1) << true;
        QTest::newRow("json palette") << QByteArray("{\"Palette\":{}}") << false;
        QTest::newRow("gimp palette") << QByteArray("GIMP Palette\nName: x\n#\n255 0 0 red\n") << false;
        QTest::newRow("hex list") << QByteArray("#ff0000\n#00ff00\n") << false;
        QTest::newRow("ini palette") << QByteArray("[Palette]\nName=x\n") << false;
        // The length is given because the bytes contain zeros; without it the array would end
        // after ASEF, at 4 bytes instead of 12.
        QTest::newRow("ase palette") << QByteArray("ASEF\0\1\0\0\0\0\0\0", 12) << false;
    }
    void ContentTellsImagesFromPalettes()
    {
        QFETCH(QByteArray, Bytes);
        QFETCH(bool, IsImage);
        QTemporaryDir dir;
        // The name says palette; the content decides.
        QCOMPARE(IsImageFile(Write(dir, QStringLiteral("file.json"), Bytes)), IsImage);
    }
};

QTEST_GUILESS_MAIN(TestImageDecoding)
#include "tst_ImageDecoding.moc"
