/*
 * Turns image files or bytes into 8-bit sRGB pixels, or into a message saying why that failed.
 * ReadImageFile checks the path and loads the bytes, ReadImageData wraps them in a buffer, and
 * Decode finds the format from the content, checks the size, reads the image and passes it to
 * NormalizeImage. Failures, EFileError included, come back in the Error text with a null image.
 * ImagePixels then describes a finished image to the colour extraction.
 */
#include "image/ImageDecoding.h"

#include "storage/FileError.h"
#include "storage/FileIo.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Image files larger than this are not read (the decoded pixels have their own limit).
constexpr qint64 MaxImageFileSize = qint64(512) * 1024 * 1024;

// Handlers that accept nearly any bytes and would take text for an image.
bool HasWeakSignature(const QByteArray &Format)
{
    // The comparison is with lower-case names, so DetectImageFormat lowers the format first.
    return Format == "tga" || Format == "wbmp";
}

QString TooLargeMessage(const QString &Source, QSize Size)
{
    return QStringLiteral("The image \"%1\" is too large to open (%2 x %3 pixels; at most %4 MB of pixels).")
        .arg(Source)
        .arg(Size.width())
        .arg(Size.height())
        .arg(QImageReader::allocationLimit());
}

QString NotAnImageMessage(const QString &Source)
{
    return QStringLiteral("The file \"%1\" is not an image that can be read.").arg(Source);
}

// Whether a Size image of 32-bit pixels stays within the reader's allocation limit.
bool FitsAllocationLimit(QSize Size)
{
    // allocationLimit counts in MB, and 0 means no limit. At 256 the limit is 268435456 bytes:
    // 8192 x 8192 pixels of 4 bytes just fit, one more row does not.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return limit <= 0 || qint64(Size.width()) * Size.height() * 4 <= limit;
}

TDecodedImage Decode(QIODevice &Device, const QString &Source)
{
    TDecodedImage result;
    const QByteArray format = DetectImageFormat(Device);
    if (format.isEmpty()) {
        result.Error = NotAnImageMessage(Source);
        return result;
    }
    QImageReader reader(&Device, format);
    // Applies the orientation stored in the file, such as that of a camera photo, and has to be
    // set before the read.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // An invalid size means the handler cannot tell it before decoding, and the read goes ahead. A
    // valid but empty size, such as 0 x 10, gets its own message.
    if (size.isValid() && (size.isEmpty() || !FitsAllocationLimit(size))) {
        result.Error = size.isEmpty() ? QStringLiteral("The image \"%1\" has no pixels.").arg(Source)
                                      : TooLargeMessage(Source, size);
        return result;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        const QString reason =
            reader.errorString().isEmpty() ? QStringLiteral("damaged data") : reader.errorString();
        result.Error = QStringLiteral("The image \"%1\" could not be read: %2.").arg(Source, reason);
        return result;
    }
    return NormalizeImage(std::move(image), Source);
}

} // namespace

QByteArray DetectImageFormat(QIODevice &Device)
{
    const QByteArray format = QImageReader::imageFormat(&Device).toLower();
    return HasWeakSignature(format) ? QByteArray() : format;
}

bool IsImageFile(const QString &FileName)
{
    if (!QFileInfo(FileName).isFile())
        return false;
    try {
        QBuffer buffer;
        // setData has no effect on an open buffer, so it comes before open.
        buffer.setData(ReadWholeFile(FileName, MaxImageFileSize));
        buffer.open(QIODevice::ReadOnly);
        return !DetectImageFormat(buffer).isEmpty();
    } catch (const EFileError &) {
        return false;
    }
}

TDecodedImage ReadImageFile(const QString &FileName)
{
    TDecodedImage result;
    const QFileInfo info(FileName);
    if (!info.exists()) {
        result.Error = QStringLiteral("The file \"%1\" does not exist.").arg(FileName);
        return result;
    }
    // A FIFO or a device would block the read or never end; the read checks again on the
    // open file.
    if (!info.isFile()) {
        result.Error = QStringLiteral("\"%1\" is not a regular file.").arg(FileName);
        return result;
    }
    QByteArray bytes;
    try {
        bytes = ReadWholeFile(FileName, MaxImageFileSize);
    } catch (const EFileError &error) {
        result.Error = error.Message();
        return result;
    }
    return ReadImageData(bytes, FileName);
}

TDecodedImage ReadImageData(const QByteArray &Bytes, const QString &Source)
{
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer, Source);
}

// Works in two steps: pixels in another colour space are first converted to sRGB, then any format
// still different becomes RGB32 or ARGB32. An image without a colour space skips the first step,
// so its values count as sRGB already. Image is taken by value because it is converted in place.
TDecodedImage NormalizeImage(QImage Image, const QString &Source)
{
    TDecodedImage result;
    if (Image.isNull() || Image.width() <= 0 || Image.height() <= 0) {
        result.Error = QStringLiteral("The image \"%1\" has no pixels.").arg(Source);
        return result;
    }
    const QColorSpace space = Image.colorSpace();
    if (space.isValid() && space != QColorSpace(QColorSpace::SRgb)) {
        // The conversion works on RGB formats; 16-bit images keep their depth through it.
        if (Image.depth() > 32 || Image.format() == QImage::Format_Grayscale16)
            Image.convertTo(QImage::Format_RGBA64);
        else if (Image.format() != QImage::Format_RGB32 && Image.format() != QImage::Format_ARGB32)
            Image.convertTo(Image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        Image.convertToColorSpace(QColorSpace::SRgb);
    }
    if (Image.format() != QImage::Format_RGB32 && Image.format() != QImage::Format_ARGB32)
        Image.convertTo(Image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Qt's conversions leave a null image when memory runs out, so one check after the last of
    // them covers them all.
    if (Image.isNull()) {
        result.Error = QStringLiteral("The image \"%1\" is too large to convert.").arg(Source);
        return result;
    }
    result.Image = std::move(Image);
    return result;
}

TRgbaPixels ImagePixels(const QImage &Image)
{
    if (Image.isNull())
        return {};
    // constBits points into the memory of Image, not at a copy, so the pointer is good only while
    // that image lives unchanged. The stride goes along because rows need not follow one another
    // without a gap.
    if (Image.format() == QImage::Format_RGBA8888)
        return {Image.constBits(), Image.width(), Image.height(), Image.bytesPerLine(), TChannelOrder::Rgba};
    if (Image.format() != QImage::Format_RGB32 && Image.format() != QImage::Format_ARGB32)
        return {};
    // 0xAARRGGBB words: B, G, R, A in memory on a little-endian machine.
    return {Image.constBits(), Image.width(), Image.height(), Image.bytesPerLine(),
            QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TChannelOrder::Bgra : TChannelOrder::Rgba};
}
