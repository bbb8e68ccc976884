#pragma once

// The gradient engine behind every decorated surface: solid bands or rings of
// colour steps in five orientations, split into two parts by a balance, and a
// persistent parameter set (TQHGradientEx) that caches its rotated angle picture.
// Geometry and colours come from pure helpers; the painting routines only fill.

#include "color/Color.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTransform>

#include <memory>
#include <vector>

class QPainter;

enum TDgradOrientation { dgdVertical, dgdHorizontal, dgdAngle, dgdRadial, dgdRectangle };

enum TDgradBalanceMode {
    bmNormal,
    bmMirror,
    bmReverse,
    bmReverseFromColor,
    bmInvertReverse,
    bmInvertReverseFromColor,
};

/// Axis along which bands are stacked: top to bottom or left to right.
enum TGradientAxis { gaVertical, gaHorizontal };

/// Shape of the rings of a radial or rectangle gradient.
enum TGradientRingShape { grsEllipses, grsRectangles };

/// A x B / C with a 64-bit intermediate, rounded to nearest with halves away
/// from zero; -1 when C is 0 or the result does not fit an int.
int MulDiv(int A, int B, int C);

/// The gray Level + Level x 256 + Level x 65536 (Level 0..255).
TColor GrayColor(int Level);

/// Each channel moved by (channel x Percent) div 100, up when Lighten, down
/// otherwise, clamped to 0..255.
TColor ChangeColorBrightness(TColor Color, int Percent, bool Lighten);

/// One solid fill of a gradient: a band, or a ring (filled ellipse or rectangle).
struct TGradientFill {
    QRect Rect;
    TColor Color = clBlack;
    bool Ellipse = false;
    friend bool operator==(const TGradientFill &, const TGradientFill &) = default;
};

/// The bands FillGradientBands paints, in painting order.
std::vector<TGradientFill> GradientBands(const QRect &Rect, TColor ColorA, TColor ColorB, int Steps,
                                         TGradientAxis Axis);

/// The rings FillGradientRings paints, in painting order (later ones on top).
std::vector<TGradientFill> GradientRings(const QRect &Outer, TColor ColorA, TColor ColorB, int Steps,
                                         const QRect &Inner, TGradientRingShape Shape);

/// Paints Steps solid bands from one step past ColorA to exactly ColorB
/// (fewer when the extent is smaller than Steps).
void FillGradientBands(QPainter &P, const QRect &Rect, TColor ColorA, TColor ColorB, int Steps,
                       TGradientAxis Axis);

/// Paints concentric rings from ColorA on Outer to ColorB on Inner.
void FillGradientRings(QPainter &P, const QRect &Outer, TColor ColorA, TColor ColorB, int Steps,
                       const QRect &Inner, TGradientRingShape Shape);

/// The two colours the split parts meet at: A ends the first part, B starts the
/// second (channels wrap around below SpeedPercent 50).
struct TGradientMidColors {
    TColor A = clBlack;
    TColor B = clBlack;
};
TGradientMidColors GradientMidColors(TColor ColorFrom, TColor ColorTo, int SpeedPercent);

/// The empty or one-pixel rectangle in the middle of Rect that rings run towards.
QRect GradientCentre(const QRect &Rect);

/// The square around Centre that reaches the farthest edge of Rect.
QRect RadialOuter(const QRect &Rect, const QRect &Centre);

/// Outer moved towards Centre by Balance percent, edge by edge.
QRect RingMiddle(const QRect &Outer, const QRect &Centre, int Balance);

/// Side of the angle picture: the rounded diagonal of Rect.
int AngleDiagonal(const QRect &Rect);

/// Top-left corner of a D x D picture centred on Rect.
QPoint AngleOrigin(const QRect &Rect, int D);

/// One part of a gradient: bands over Rect, or rings from Rect to Inner.
struct TGradientPart {
    QRect Rect;
    QRect Inner;
    TColor ColorA = clBlack;
    TColor ColorB = clBlack;
    int Steps = 0;
    friend bool operator==(const TGradientPart &, const TGradientPart &) = default;
};

/// What PaintGradient paints, without painting: an optional solid underlay in
/// ColorFrom and one part (single gradient) or two (split). For dgdAngle, Rect
/// is the picture square (0, 0, D, D) and the parts are horizontal bands.
struct TGradientPlan {
    QRect Underlay; // filled with ColorFrom first when not empty
    TColor UnderlayColor = clBlack;
    std::vector<TGradientPart> Parts;
    TGradientAxis Axis = gaVertical; // for band parts
    bool Rings = false;
    TGradientRingShape Shape = grsEllipses;
};
TGradientPlan PlanGradient(const QRect &Rect, TColor ColorFrom, TColor ColorTo, TDgradOrientation Orientation,
                           int Balance, TDgradBalanceMode BalanceMode, int MaxDegrade, int SpeedPercent);

/// Upper-left, upper-right and lower-left corners of a W x H picture turned
/// clockwise by AngleDegree about its centre, rounded to pixels.
struct TParallelogram {
    QPoint P0;
    QPoint P1;
    QPoint P2;
};
TParallelogram RotationParallelogram(int W, int H, int AngleDegree);

/// The affine map of (0, 0, W, H) onto the parallelogram.
QTransform ParallelogramTransform(int W, int H, const TParallelogram &Corners);

/// Turns Bitmap about its centre in place; pixels outside the turned picture
/// keep their previous content.
void RotateSquareBitmap(QImage &Bitmap, int AngleDegree);

/// Paints a gradient into Rect. ClipToRect limits an angle picture to Rect;
/// CacheBitmap, when given, receives the rotated angle picture.
void PaintGradient(QPainter &P, const QRect &Rect, TColor ColorFrom, TColor ColorTo,
                   TDgradOrientation Orientation, int Balance, int AngleDegree, TDgradBalanceMode BalanceMode,
                   int MaxDegrade, int SpeedPercent, bool ClipToRect = false, QImage *CacheBitmap = nullptr);

/// A persistent set of gradient parameters that paints itself with Draw. Every
/// accepted change marks the angle picture stale and raises OnChange.
class TQHGradientEx : public QObject {
    Q_OBJECT
    Q_PROPERTY(int AngleDegree READ AngleDegree WRITE SetAngleDegree NOTIFY OnChange)
    Q_PROPERTY(int Balance READ Balance WRITE SetBalance NOTIFY OnChange)
    Q_PROPERTY(TDgradBalanceMode BalanceMode READ BalanceMode WRITE SetBalanceMode NOTIFY OnChange)
    Q_PROPERTY(int MaxDegrade READ MaxDegrade WRITE SetMaxDegrade NOTIFY OnChange)
    Q_PROPERTY(TDgradOrientation Orientation READ Orientation WRITE SetOrientation NOTIFY OnChange)
    Q_PROPERTY(int SpeedPercent READ SpeedPercent WRITE SetSpeedPercent NOTIFY OnChange)
    Q_PROPERTY(TColor ColorFrom READ ColorFrom WRITE SetColorFrom NOTIFY OnChange)
    Q_PROPERTY(TColor ColorTo READ ColorTo WRITE SetColorTo NOTIFY OnChange)

public:
    explicit TQHGradientEx(QObject *Parent = nullptr);
    ~TQHGradientEx() override;

    int AngleDegree() const { return FAngleDegree; }
    int Balance() const { return FBalance; }
    TDgradBalanceMode BalanceMode() const { return FBalanceMode; }
    int MaxDegrade() const { return FMaxDegrade; }
    TDgradOrientation Orientation() const { return FOrientation; }
    int SpeedPercent() const { return FSpeedPercent; }
    TColor ColorFrom() const { return FColorFrom; }
    TColor ColorTo() const { return FColorTo; }

    // Each setter ignores an equal or out-of-range value.
    void SetAngleDegree(int Value); // 0..359
    void SetBalance(int Value);     // 0..100
    void SetBalanceMode(TDgradBalanceMode Value);
    void SetMaxDegrade(int Value); // 1..255
    void SetOrientation(TDgradOrientation Value);
    void SetSpeedPercent(int Value); // 0..100
    void SetColorFrom(TColor Value);
    void SetColorTo(TColor Value);

    /// Clip angle drawing to the target rectangle (a plain field, no notification).
    bool AngleClipRect = false;

    /// Copies the parameters (not MaxDegrade) of another gradient; other sources are ignored.
    void Assign(const QObject *Source);

    /// Paints the gradient into Rect, reusing the angle picture while it is fresh.
    void Draw(QPainter &P, const QRect &Rect);

    /// The angle picture, or null while the orientation is not dgdAngle.
    const QImage *AngleViewCache() const { return FAngleViewCache.get(); }
    bool AngleViewModified() const { return FAngleViewModified; }

signals:
    void OnChange();

private:
    void Changed();

    std::unique_ptr<QImage> FAngleViewCache;
    bool FAngleViewModified = true;
    int FBalance = 50;
    TColor FColorFrom = clWhite;
    TColor FColorTo = clBtnFace;
    TDgradOrientation FOrientation = dgdVertical;
    int FAngleDegree = 45;
    TDgradBalanceMode FBalanceMode = bmNormal;
    int FMaxDegrade = 255;
    int FSpeedPercent = 100;
};
