#pragma once

#include "color/Color.h"
#include "color/ColorSpaces.h"
#include "color/Oklab.h"
#include "storage/HuesetError.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

// Print CMYK through an ICC output profile: sRGB to the profile's CMYK and
// back, relative colorimetric with black-point compensation, by LittleCMS.
// A profile that cannot serve (not a file, empty, truncated, not ICC, not
// CMYK) raises EProfileError with the message the user is shown.

class EProfileError : public EHuesetError {
public:
    using EHuesetError::EHuesetError;
};

class TIccCmyk {
public:
    /// Profiles larger than this are refused unread.
    static constexpr qint64 MaxProfileSize = 64 * 1024 * 1024;

    /// Reads FileName through the project's file reader (a FIFO or a folder is
    /// refused without blocking). EFileError when it cannot be read, EProfileError
    /// when it is no usable CMYK profile.
    static TIccCmyk FromFile(const QString &FileName);
    /// The profile in Bytes; FileName names it in messages and gives the fallback name.
    static TIccCmyk FromBytes(const QByteArray &Bytes, const QString &FileName);

    TIccCmyk(TIccCmyk &&) noexcept;
    TIccCmyk &operator=(TIccCmyk &&) noexcept;
    ~TIccCmyk();

    /// The profile's description, or the file's base name when it has none.
    const QString &Name() const;

    /// Encoded sRGB (0..1) to CMYK fractions 0..1.
    TCmykValues ToCmyk(const TRgbF &Encoded) const;
    /// CMYK fractions 0..1 to encoded sRGB, not clipped.
    TRgbF ToRgb(const TCmykValues &Cmyk) const;

    TCmykValues ToCmyk(TColor Color) const;
    TColor ToColor(const TCmykValues &Cmyk) const;

    /// C, M, Y, K as whole percentages joined by "," (as the naive CMYK notation writes them).
    QString Text(TColor Color) const;
    /// Four percentages as the CMYK notation parses them, through the profile to a colour.
    bool TryTextToColor(QStringView Text, TColor &Color) const;

private:
    struct TImpl;
    explicit TIccCmyk(std::unique_ptr<TImpl> Impl);
    std::unique_ptr<TImpl> FImpl;
};
