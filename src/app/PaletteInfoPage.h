#pragma once

// The "Info" tab: the palette's name, author and comment, which travel with
// the palette file. Changed is raised for the user's edits only.

#include "palette/PaletteGridModel.h"

#include <QFont>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TQHPanel;

/// The fonts of the Info tab's fields and labels.
struct TPaletteInfoFonts {
    QFont Name = QFont(QStringLiteral("Verdana"), 11);
    QFont Author = QFont(QStringLiteral("Verdana"), 10);
    QFont Comment = QFont(QStringLiteral("Segoe UI"), 10);
    QFont Labels = QFont(QStringLiteral("Segoe UI"), 8);
};

class TPaletteInfoPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int TopHeight = 79;

    explicit TPaletteInfoPage(QWidget *Parent = nullptr);
    ~TPaletteInfoPage() override;

    /// The texts. The comment is the one last set while the user has not edited it (so a
    /// file's own line breaks survive), else the memo's lines joined by CR LF.
    TPaletteInfo Info() const;
    /// Shows the texts without raising Changed.
    void SetInfo(const TPaletteInfo &Info);
    /// Empties the three fields without raising Changed.
    void Clear();

    void SetFonts(const TPaletteInfoFonts &Fonts);

    TQHPanel *pnInfoTopBg = nullptr;
    TQHPanel *pnMeInfoBg = nullptr;
    QLineEdit *edInfoName = nullptr;
    QLineEdit *edInfoAuthor = nullptr;
    QPlainTextEdit *meInfoComment = nullptr;

signals:
    /// The user edited one of the texts.
    void Changed();

private:
    QLabel *FNameLabel = nullptr;
    QLabel *FAuthorLabel = nullptr;
    QLabel *FCommentLabel = nullptr;
    QString FComment;
    bool FCommentEdited = false;
    bool FSetting = false;
};
