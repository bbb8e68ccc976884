#pragma once

// The CIEDE2000 colour difference (Sharma, Wu and Dalal's formulation), with
// the parametric factors kL = kC = kH = 1.

/// A CIE Lab colour for DeltaE2000.
struct TLabValues {
    double L = 0;
    double A = 0;
    double B = 0;
};

double DeltaE2000(const TLabValues &First, const TLabValues &Second);
