/*
 * Lets palette commands run without a user: a test sets the answer fields beforehand and reads the
 * counters and lists afterwards. Each question is recorded first and then answered at once from
 * its field, with no window opened. Answers stay until the test changes them, so a repeated
 * question gets the same reply, and records pile up in call order.
 */
#pragma once

// Answers the palette commands' questions and dialogs from a script and
// records what was asked.

#include "app/PaletteDialogs.h"

#include <QStringList>

#include <optional>

class TScriptedPaletteDialogs : public IPaletteDialogs {
public:
    // Unless a test says otherwise, clearing is refused and the save question is cancelled.
    bool ClearAnswer = false;
    TSaveChangesAnswer SaveChangesAnswer = TSaveChangesAnswer::Cancel;
    QString OpenFileName;
    QString SaveFileName;
    QString ImportFileName;
    TPaletteExportTarget ExportTarget;
    /// Replace is what Import did before it asked.
    TImportAnswer ImportAnswer = TImportAnswer::Replace;
    /// nullopt: cancel; otherwise the suffix's format (true) or the chosen one (false).
    std::optional<bool> ExportFormatBySuffix = true;

    int ClearAsked = 0;
    int SaveChangesAsked = 0;
    // One entry per call, so the list's size also tells how often that dialog was asked for.
    QStringList OpenFolders;
    QStringList SaveFolders;
    QStringList ImportFolders;
    QStringList ExportFolders;
    QStringList ImportModeQuestions;   // "file name: count"
    QStringList ExportFormatQuestions; // "file name: suffix format name, chosen format name"
    QStringList Errors;
    QStringList Messages;

    bool AskClearPalette() override
    {
        ++ClearAsked;
        return ClearAnswer;
    }
    TSaveChangesAnswer AskSaveChanges() override
    {
        ++SaveChangesAsked;
        return SaveChangesAnswer;
    }
    QString AskOpenFileName(const QString &Folder) override
    {
        OpenFolders << Folder;
        return OpenFileName;
    }
    QString AskSaveFileName(const QString &Folder) override
    {
        SaveFolders << Folder;
        return SaveFileName;
    }
    QString AskImportFileName(const QString &Folder) override
    {
        ImportFolders << Folder;
        return ImportFileName;
    }
    TImportAnswer AskImportMode(const QString &FileName, int Count) override
    {
        // For "a.gpl" with 12 colours the entry reads "a.gpl: 12".
        ImportModeQuestions << QStringLiteral("%1: %2").arg(FileName).arg(Count);
        return ImportAnswer;
    }
    TPaletteExportTarget AskExportTarget(const QString &Folder) override
    {
        ExportFolders << Folder;
        return ExportTarget;
    }
    std::optional<TPaletteFileFormat> AskExportFormat(const QString &FileName, TPaletteFileFormat BySuffix,
                                                      TPaletteFileFormat Chosen) override
    {
        // Recorded before the answer is chosen, so a cancelled question shows up too.
        ExportFormatQuestions << QStringLiteral("%1: %2, %3")
                                     .arg(FileName, PaletteFileFormatInfo(BySuffix).Name.toString(),
                                          PaletteFileFormatInfo(Chosen).Name.toString());
        if (!ExportFormatBySuffix)
            return std::nullopt;
        // The answer picks one of the two formats the caller offered, so a test need not name a
        // format itself.
        return *ExportFormatBySuffix ? BySuffix : Chosen;
    }
    void ShowError(const QString &Message) override { Errors << Message; }
    void ShowMessage(const QString &Message) override { Messages << Message; }
};
