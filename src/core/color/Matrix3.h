/*
 * Matrices are stored by rows and act on column vectors, so a chain of conversions folds into one
 * product with the step applied first on the right, and an inverse gives the way back.
 */
#pragma once

#include <array>

// 3 x 3 matrices of the colour-space conversions, usable in constant expressions.

using TMatrix3 = std::array<std::array<double, 3>, 3>;
using TVector3 = std::array<double, 3>;

// Divides the transposed cofactors by the determinant, so M must not be singular; in a constant
// expression a zero determinant does not compile.
constexpr TMatrix3 InverseMatrix(const TMatrix3 &M)
{
    const double a = M[1][1] * M[2][2] - M[1][2] * M[2][1];
    const double b = M[1][2] * M[2][0] - M[1][0] * M[2][2];
    const double c = M[1][0] * M[2][1] - M[1][1] * M[2][0];
    // Expands along the first row, reusing its cofactors: the diagonal 2, 4, 5 gives a = 20 and
    // det = 40, so the first entry becomes 0.5.
    const double det = M[0][0] * a + M[0][1] * b + M[0][2] * c;
    return {{{a / det, (M[0][2] * M[2][1] - M[0][1] * M[2][2]) / det,
              (M[0][1] * M[1][2] - M[0][2] * M[1][1]) / det},
             {b / det, (M[0][0] * M[2][2] - M[0][2] * M[2][0]) / det,
              (M[0][2] * M[1][0] - M[0][0] * M[1][2]) / det},
             {c / det, (M[0][1] * M[2][0] - M[0][0] * M[2][1]) / det,
              (M[0][0] * M[1][1] - M[0][1] * M[1][0]) / det}}};
}

/// First * Second: applying the result is applying Second, then First.
constexpr TMatrix3 MultiplyMatrix(const TMatrix3 &First, const TMatrix3 &Second)
{
    TMatrix3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = First[i][0] * Second[0][j] + First[i][1] * Second[1][j] + First[i][2] * Second[2][j];
    return r;
}

constexpr TVector3 ApplyMatrix(const TMatrix3 &M, double X, double Y, double Z)
{
    return {M[0][0] * X + M[0][1] * Y + M[0][2] * Z, M[1][0] * X + M[1][1] * Y + M[1][2] * Z,
            M[2][0] * X + M[2][1] * Y + M[2][2] * Z};
}
