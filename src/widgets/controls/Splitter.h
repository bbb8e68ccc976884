#pragma once

// A splitter bar aligned to one side of its neighbour: dragging it resizes the
// neighbour, a double click snaps the neighbour to a default size or closes and
// reopens it, and the size can be kept in an INI file between runs. The face is
// a stepped gradient with hot colours, an optional border and a grip or glyph.
//
// The neighbour is found by geometry, as the sibling just outside the aligned
// side. In a layout the neighbour's width (or height) is fixed to the new size;
// placed freely, the neighbour is resized and the splitter moves along with it.

#include "color/Color.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

enum TSplitterGripStyle { sgDots, sgSingleLine, sgDoubleLine, sgFlatDots, sgNone };
enum TDblClickAction { dbaDefault, dbaOpenClose };
enum TGradientDirection { gdHorizontal, gdVertical };
enum TDirectionType { dtFixed, dtAuto, dtAutoInvers };
enum TPersistenceLocation { plInifile, plRegistry };

class TMemIniFile;

/// Colours of the splitter's face; the colour and direction setters notify through Change.
class TSplitterAppearance : public QObject {
    Q_OBJECT

public:
    explicit TSplitterAppearance(QObject *Parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor Value);
    TColor ColorHot() const { return FColorHot; }
    void SetColorHot(TColor Value);
    TColor ColorHotTo() const { return FColorHotTo; }
    void SetColorHotTo(TColor Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    TColor BorderColorHot() const { return FBorderColorHot; }
    void SetBorderColorHot(TColor Value);
    TGradientDirection Direction() const { return FDirection; }
    void SetDirection(TGradientDirection Value);
    int Steps() const { return FSteps; }
    void SetSteps(int Value);

    // Stored without notification.
    TDirectionType DirectionType() const { return FDirectionType; }
    void SetDirectionType(TDirectionType Value) { FDirectionType = Value; }
    TColor GripBrushColor() const { return FGripBrushColor; }
    void SetGripBrushColor(TColor Value) { FGripBrushColor = Value; }
    TColor GripPenColor() const { return FGripPenColor; }
    void SetGripPenColor(TColor Value) { FGripPenColor = Value; }

    /// Copies the colours, the direction and the step count (not the direction
    /// type nor the grip colours), then notifies once.
    void Assign(const TSplitterAppearance &Source);

signals:
    void OnChange();

private:
    void Notify() { emit OnChange(); }

    TColor FColor = clWhite;
    TColor FColorTo = 0xC0C0C0;
    TColor FColorHot = clWhite;
    TColor FColorHotTo = 0x808080;
    TColor FBorderColor = clNone;
    TColor FBorderColorHot = clNone;
    TGradientDirection FDirection = gdHorizontal;
    TDirectionType FDirectionType = dtAuto;
    TColor FGripBrushColor = 0xA5A5A5;
    TColor FGripPenColor = 0xA5A5A5;
    int FSteps = 64;
};

/// Where the splitter keeps its size between runs: in the settings object Ini
/// when one is given (its owner writes it to disk and asks SavePersistedSize
/// first), else in the INI file Key. Neither: the size is not kept.
struct TPersistence {
    bool Enable = false;
    QString Key;     // the INI file (location plInifile)
    QString Section; // empty: the splitter's object name
    TPersistenceLocation Location = plInifile;
    TMemIniFile *Ini = nullptr;

    void Assign(const TPersistence &Source) { *this = Source; }
};

class TQHAdvCustomSplitter : public QWidget {
    Q_OBJECT

public:
    enum TAlign { alNone, alTop, alBottom, alLeft, alRight };

    explicit TQHAdvCustomSplitter(QWidget *Parent = nullptr);
    ~TQHAdvCustomSplitter() override;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    TSplitterAppearance *Appearance() const { return FAppearance; }
    QImage Glyph() const { return FGlyph; }
    void SetGlyph(const QImage &Value);
    TSplitterGripStyle GripStyle() const { return FGripStyle; }
    void SetGripStyle(TSplitterGripStyle Value);
    int DefaultSize() const { return FDefaultSize; }
    void SetDefaultSize(int Value) { FDefaultSize = Value; }
    TDblClickAction DblClickAction() const { return FDblClickAction; }
    void SetDblClickAction(TDblClickAction Value) { FDblClickAction = Value; }
    TPersistence &Persist() { return FPersist; }
    const TPersistence &Persist() const { return FPersist; }

    // Dragging limits: the neighbour is kept at least MinSize; with AutoSnap a
    // drag below half of it closes the neighbour to 0.
    int MinSize() const { return FMinSize; }
    void SetMinSize(int Value) { FMinSize = Value; }
    bool AutoSnap() const { return FAutoSnap; }
    void SetAutoSnap(bool Value) { FAutoSnap = Value; }

    /// The size recorded after the last drag, double click or restore; -1 until then.
    int SplitterSize() const { return FSplitterSize; }
    /// The size a double click reopens to; -1 until the first close.
    int PreviousSize() const { return FPreviousSize; }
    bool Hot() const { return FHot; }

    /// The control the splitter resizes, or null.
    QWidget *Neighbour() const;
    /// The neighbour's width (left, right) or height (top, bottom); 0 without one.
    int NeighbourSize() const;
    /// Gives the neighbour size Value when CanResize accepts it; false otherwise.
    bool SetNeighbourSize(int Value);

    // Where the size is kept.
    /// Key for an INI file location; empty otherwise.
    QString PersistFileName() const;
    QString PersistSection() const;
    QString PersistIdent() const { return objectName(); }
    /// Reads the kept size and applies it (done at the first show when not called before).
    void Loaded();
    /// Writes the recorded size (done on destruction when it is kept in a file of its own).
    void SavePersistedSize() const;

    /// Whether the face's bands are columns (else rows).
    bool BandsAreColumns() const;
    /// Whether the grip runs vertically (along a left or right aligned splitter).
    bool GripIsVertical() const;
    /// Top-left corner of the first of the grip's nine dots.
    QPoint GripOrigin() const;

    QSize sizeHint() const override;

signals:
    void OnClick();
    void OnDblClick();
    /// A drag or a double-click action has ended.
    void OnMoved();

protected:
    /// The last word on a new size; may change it. Accepts everything here.
    virtual bool CanResize(int &NewSize);

    void paintEvent(QPaintEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void showEvent(QShowEvent *Event) override;

private:
    bool IsHorizontal() const { return FAlign == alLeft || FAlign == alRight; }
    void CorrectCollapsedNeighbour();
    int MaxNeighbourSize(const QWidget *Neighbour) const;
    void PlaceNeighbour(QWidget *Neighbour, int Value);
    void DrawFace(QPainter &P);
    void DrawGrip(QPainter &P);
    void UpdateCursorAndPolicy();

    TAlign FAlign = alLeft;
    TSplitterAppearance *FAppearance;
    QImage FGlyph;
    TSplitterGripStyle FGripStyle = sgDots;
    int FDefaultSize = 0;
    TDblClickAction FDblClickAction = dbaDefault;
    TPersistence FPersist;
    int FMinSize = 30;
    bool FAutoSnap = true;
    int FSplitterSize = -1;
    int FPreviousSize = -1;
    bool FHot = false;
    bool FLoadedDone = false;

    // Drag state.
    QPointer<QWidget> FDragNeighbour;
    QPoint FDragStart;
    int FDragStartSize = 0;
    int FDragMaxSize = 0;
};

class TQHAdvSplitter : public TQHAdvCustomSplitter {
    Q_OBJECT

public:
    using TQHAdvCustomSplitter::TQHAdvCustomSplitter;

    static QString Version() { return QStringLiteral("1.5.0.0"); }
};
