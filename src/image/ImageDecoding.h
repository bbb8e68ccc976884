#pragma once

// Image files read with Qt's image plugins (the format told by the content, the
// first frame of an animation) and brought to 8-bit sRGB RGBA: an embedded
// colour profile is converted to sRGB, 16-bit and grey images widen or narrow
// to 8 bits per channel. Works without a GUI application object.

#include "color/ColorExtraction.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

/// A decoded image, or the message saying why there is none.
struct TDecodedImage {
    QImage Image; ///< Format_ARGB32 or Format_RGB32 in sRGB; null on failure
    QString Error;

    bool IsValid() const { return !Image.isNull(); }
};

/// The image format the content of Device starts with (Device's position stays);
/// empty when it is not an image Hueset reads. Formats without a signature of
/// their own (TGA) are not told from content.
QByteArray DetectImageFormat(QIODevice &Device);

/// Whether FileName is a regular file whose content is an image (never blocks on a FIFO).
bool IsImageFile(const QString &FileName);

/// Reads the first frame of FileName.
TDecodedImage ReadImageFile(const QString &FileName);

/// Decodes the bytes of an image file.
TDecodedImage ReadImageData(const QByteArray &Bytes, const QString &Source);

/// Converts Image to sRGB, 8 bits per channel, ARGB32 (RGB32 stays); Source names it in the
/// messages.
TDecodedImage NormalizeImage(QImage Image, const QString &Source);

/// The pixels of an ARGB32, RGB32 or RGBA8888 image for the colour extraction; none for
/// other formats.
TRgbaPixels ImagePixels(const QImage &Image);
