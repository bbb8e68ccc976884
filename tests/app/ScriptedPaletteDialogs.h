#pragma once

// Answers the palette commands' questions and dialogs from a script and
// records what was asked.

#include "app/PaletteDialogs.h"

#include <QStringList>

class TScriptedPaletteDialogs : public IPaletteDialogs {
public:
    bool ClearAnswer = false;
    TSaveChangesAnswer SaveChangesAnswer = TSaveChangesAnswer::Cancel;
    QString OpenFileName;
    QString SaveFileName;
    QString ImportFileName;
    TPaletteExportTarget ExportTarget;

    int ClearAsked = 0;
    int SaveChangesAsked = 0;
    QStringList OpenFolders;
    QStringList SaveFolders;
    QStringList ImportFolders;
    QStringList ExportFolders;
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
    TPaletteExportTarget AskExportTarget(const QString &Folder) override
    {
        ExportFolders << Folder;
        return ExportTarget;
    }
    void ShowError(const QString &Message) override { Errors << Message; }
    void ShowMessage(const QString &Message) override { Messages << Message; }
};
