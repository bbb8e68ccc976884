#pragma once

// The questions and file dialogs of the palette commands, behind an interface
// so that tests can answer them; TPaletteDialogs asks the user.

#include "palette/PaletteFormats.h"

#include <QString>

#include <optional>

class QWidget;

/// The filter of the palette file dialogs.
inline const QString PaletteFileFilter = QStringLiteral("Color palette files (*.HUESET)");
/// The extension the save dialog adds to a name without one.
inline const QString PaletteDefaultSuffix = QStringLiteral("hueset");
inline const QString ClearPaletteQuestion =
    QStringLiteral("Are you sure you want to clear the color palette?");
inline const QString SaveChangesQuestion = QStringLiteral("Save changes to the color palette?");

inline const QString ImportAddText = QStringLiteral("Add to the palette");
inline const QString ImportReplaceText = QStringLiteral("Replace the palette");

enum class TSaveChangesAnswer { Yes, No, Cancel };

/// What an import does with the file's colours.
enum class TImportAnswer { Add, Replace, Cancel };

/// The question when an export's file name and its chosen format disagree.
QString ExportFormatQuestion(const QString &FileName, TPaletteFileFormat BySuffix, TPaletteFileFormat Chosen);

/// The text of a button that writes Format: Write "GIMP palette (*.gpl)".
QString ExportFormatButtonText(TPaletteFileFormat Format);

/// Where and in which format to export; an empty file name when cancelled.
struct TPaletteExportTarget {
    QString FileName;
    TPaletteFileFormat Format = TPaletteFileFormat::Gpl;
};

class IPaletteDialogs {
public:
    virtual ~IPaletteDialogs() = default;
    /// Whether the user answers the clear question with Yes.
    virtual bool AskClearPalette() = 0;
    /// The answer to the unsaved-changes question.
    virtual TSaveChangesAnswer AskSaveChanges() = 0;
    /// The palette file to open, starting in Folder; empty when cancelled.
    virtual QString AskOpenFileName(const QString &Folder) = 0;
    /// The file to save to, starting in Folder (an existing one confirmed); empty when cancelled.
    virtual QString AskSaveFileName(const QString &Folder) = 0;
    /// A palette file of any readable format to import, starting in Folder; empty when cancelled.
    virtual QString AskImportFileName(const QString &Folder) = 0;
    /// Whether the colours of FileName (Count of them) go after the palette's rows ("Add to the
    /// palette") or replace the palette ("Replace the palette").
    virtual TImportAnswer AskImportMode(const QString &FileName, int Count) = 0;
    /// The format to write when FileName's suffix belongs to BySuffix but Chosen was chosen:
    /// either of them, or std::nullopt to cancel.
    virtual std::optional<TPaletteFileFormat>
    AskExportFormat(const QString &FileName, TPaletteFileFormat BySuffix, TPaletteFileFormat Chosen) = 0;
    /// The file and export format (one filter per format) to export to, starting in Folder
    /// (an existing file confirmed).
    virtual TPaletteExportTarget AskExportTarget(const QString &Folder) = 0;
    /// Shows a failure with an error icon and an OK button. TPaletteDialogs shows it over its
    /// owner's window, so when that is not shown yet, once it is (and returns at once).
    virtual void ShowError(const QString &Message) = 0;
    /// Shows a notice with an information icon and an OK button, as ShowError.
    virtual void ShowMessage(const QString &Message) = 0;
};

/// Asks with standard message boxes and file dialogs owned by Owner.
class TPaletteDialogs : public IPaletteDialogs {
public:
    explicit TPaletteDialogs(QWidget *Owner, QString Title = QStringLiteral("Hueset"));

    /// The message boxes' caption.
    void SetTitle(const QString &Value) { FTitle = Value; }

    bool AskClearPalette() override;
    TSaveChangesAnswer AskSaveChanges() override;
    QString AskOpenFileName(const QString &Folder) override;
    QString AskSaveFileName(const QString &Folder) override;
    QString AskImportFileName(const QString &Folder) override;
    TImportAnswer AskImportMode(const QString &FileName, int Count) override;
    TPaletteExportTarget AskExportTarget(const QString &Folder) override;
    std::optional<TPaletteFileFormat> AskExportFormat(const QString &FileName, TPaletteFileFormat BySuffix,
                                                      TPaletteFileFormat Chosen) override;
    void ShowError(const QString &Message) override;
    void ShowMessage(const QString &Message) override;

private:
    QWidget *FOwner;
    QString FTitle;
};
