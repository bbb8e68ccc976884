/*
 * Ties the grid model, its commands, the grid, the info page and the file commands into one
 * palette document. The file commands reach the rest through the callbacks the constructor fills
 * in, and put their questions through TDialogsSwitch. The modified state flows from the commands
 * to TMainState, and a palette file that was used goes into the recent list, which is read from
 * the settings at its first use.
 */
#include "app/MainPalette.h"

#include "app/AddColorPanel.h"
#include "app/MainLayout.h"
#include "app/MainState.h"
#include "app/PaletteCommands.h"
#include "app/PaletteDialogs.h"
#include "app/PaletteFileCommands.h"
#include "app/PaletteGrid.h"
#include "app/PaletteInfoPage.h"
#include "app/RecentPalettes.h"
#include "palette/PaletteGridModel.h"
#include "storage/FileError.h"

#include <QAction>
#include <QDir>
#include <QLayout>
#include <QMenu>

// Hands each question to the dialogs in use, so that a test can answer them;
// makes a per-user palettes folder before a file dialog starts in it.
class TMainPalette::TDialogsSwitch : public IPaletteDialogs {
public:
    explicit TDialogsSwitch(QWidget *Owner) : FStandard(Owner) {}

    // Null goes back to the standard dialogs, so FTarget is never null. Another target isn't owned
    // and must outlive its use.
    void SetTarget(IPaletteDialogs *Target) { FTarget = Target ? Target : &FStandard; }
    IPaletteDialogs &Target() const { return *FTarget; }
    void SetMakesFolder(bool Value) { FMakesFolder = Value; }

    bool AskClearPalette() override { return FTarget->AskClearPalette(); }
    TSaveChangesAnswer AskSaveChanges() override { return FTarget->AskSaveChanges(); }
    QString AskOpenFileName(const QString &Folder) override
    {
        MakeFolder(Folder);
        return FTarget->AskOpenFileName(Folder);
    }
    QString AskSaveFileName(const QString &Folder) override
    {
        MakeFolder(Folder);
        return FTarget->AskSaveFileName(Folder);
    }
    QString AskImportFileName(const QString &Folder) override
    {
        MakeFolder(Folder);
        return FTarget->AskImportFileName(Folder);
    }
    TImportAnswer AskImportMode(const QString &FileName, int Count) override
    {
        return FTarget->AskImportMode(FileName, Count);
    }
    TPaletteExportTarget AskExportTarget(const QString &Folder) override
    {
        MakeFolder(Folder);
        return FTarget->AskExportTarget(Folder);
    }
    std::optional<TPaletteFileFormat> AskExportFormat(const QString &FileName, TPaletteFileFormat BySuffix,
                                                      TPaletteFileFormat Chosen) override
    {
        return FTarget->AskExportFormat(FileName, BySuffix, Chosen);
    }
    void ShowError(const QString &Message) override { FTarget->ShowError(Message); }
    void ShowMessage(const QString &Message) override { FTarget->ShowMessage(Message); }

private:
    // Does nothing unless the folder is marked per-user. mkpath also creates missing parents and
    // accepts an existing folder.
    void MakeFolder(const QString &Folder) const
    {
        if (FMakesFolder && !Folder.isEmpty())
            QDir().mkpath(Folder);
    }

    TPaletteDialogs FStandard;
    IPaletteDialogs *FTarget = &FStandard;
    bool FMakesFolder = false;
};

// Layout must be complete, since its pages are used at once, and State must outlive the file
// commands, because their callbacks hold a reference to it.
TMainPalette::TMainPalette(QWidget *Owner, TMainLayout &Layout, TMainState &State)
    : FModel(new TPaletteGridModel(this)), FCommands(new TPaletteCommands(FModel, this)),
      FGrid(new TPaletteGrid(FModel, Layout.SheetPalette)), FInfoPage(Layout.SheetInfo),
      FAddColorPanel(Layout.fpAddColor), FDialogs(std::make_unique<TDialogsSwitch>(Owner)),
      FRecent(std::make_unique<TRecentPalettes>())
{
    Layout.SheetPalette->layout()->addWidget(FGrid);

    TPaletteDocument document;
    document.Model = FModel;
    document.GetInfo = [this] { return FInfoPage->Info(); };
    document.SetInfo = [this](const TPaletteInfo &Info) { FInfoPage->SetInfo(Info); };
    document.GetFileName = [&State] { return State.PaletteFileName(); };
    document.SetFileName = [&State](const QString &FileName) { State.SetPaletteFileName(FileName); };
    document.IsModified = [this] { return FCommands->Modified(); };
    document.MarkSaved = [this] { FCommands->MarkSaved(); };
    document.MarkLoaded = [this] { FCommands->ResetHistory(); };
    document.AddRows = [this](std::vector<TPaletteRow> Rows) { FCommands->ImportRows(std::move(Rows)); };
    // Gets the switch, not the dialogs behind it, so a later SetDialogs takes effect without
    // rebuilding the file commands.
    FFileCommands = new TPaletteFileCommands(std::move(document), *FDialogs, QString(), this);

    connect(FCommands, &TPaletteCommands::ModifiedChanged, &State, &TMainState::SetPaletteModified);
    connect(FInfoPage, &TPaletteInfoPage::Changed, FCommands, &TPaletteCommands::MarkInfoEdited);
    connect(FFileCommands, &TPaletteFileCommands::PaletteFileUsed, this, &TMainPalette::RememberPalette);

    actUndo = FCommands->CreateUndoAction(Owner);
    actRedo = FCommands->CreateRedoAction(Owner);
    Owner->addActions({actUndo, actRedo});

    mnuOpenRecent = new QMenu(QStringLiteral("Open &recent"), Owner);
    mnuOpenRecent->setObjectName(QStringLiteral("mnuOpenRecent"));
    // Filled when it opens, so that a file deleted meanwhile shows greyed out.
    connect(mnuOpenRecent, &QMenu::aboutToShow, this, &TMainPalette::FillRecentMenu);
    FillRecentPalettesMenu(*mnuOpenRecent, {}, {});
}

// FModel isn't deleted here: as a child of this object it goes in the QObject destructor, after
// this body.
TMainPalette::~TMainPalette()
{
    // The view and the commands go before the model they refer to.
    delete FGrid;
    // Goes before FCommands, which its callbacks call, and while FDialogs still exists, since
    // members are destroyed after the body.
    delete FFileCommands;
    delete FCommands;
}

void TMainPalette::SetPalettesDir(const QString &Folder, bool PerUser)
{
    FFileCommands->SetPalettesDir(Folder);
    FDialogs->SetMakesFolder(PerUser);
}

void TMainPalette::SetSettings(TMemIniFile *Ini)
{
    FIni = Ini;
    // Makes the next use read the list again, from the new settings.
    FRecentRead = false;
}

void TMainPalette::SetDialogs(IPaletteDialogs *Dialogs)
{
    FDialogs->SetTarget(Dialogs);
}

IPaletteDialogs &TMainPalette::Dialogs() const
{
    return FDialogs->Target();
}

void TMainPalette::EnsureRecentRead()
{
    // Without settings the flag stays false, so the list is still read once they arrive. After
    // that it is kept in memory and not loaded again.
    if (FRecentRead || !FIni)
        return;
    FRecentRead = true;
    FRecent->LoadFromIni(*FIni);
}

void TMainPalette::RememberPalette(const QString &FileName)
{
    // Must come before Add: if the settings hold A and B and C is added unread, the list saved
    // below would lack A and B.
    EnsureRecentRead();
    FRecent->Add(FileName);
    if (FIni)
        FRecent->SaveToIni(*FIni);
}

void TMainPalette::FillRecentMenu()
{
    EnsureRecentRead();
    // A chosen entry isn't opened here, only announced by RecentPaletteChosen.
    FillRecentPalettesMenu(*mnuOpenRecent, FRecent->Files(),
                           [this](const QString &FileName) { emit RecentPaletteChosen(FileName); });
}
