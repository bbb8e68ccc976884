#pragma once

// The real numbers of the CMYK fields. Private to the colour notations.

#include <QStringView>

/// A real number: optional sign, digits with an optional decimal part (one of the two
/// non-empty), optional exponent. The decimal point is "." or the default locale's separator
/// unless that is FieldSeparator. The value must be finite; one too small for a double counts
/// as 0.
bool TryStrToReal(QStringView Text, QStringView FieldSeparator, double &Value);
