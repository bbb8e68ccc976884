#pragma once

// The palette side of the main window: the grid's model and view, its undo
// history, the file commands and the recent palettes, built into the places
// the layout holds and connected with one another. The window binds its
// actions to them and links the grid to the active colour.

#include <QObject>
#include <QString>

#include <memory>

class IPaletteDialogs;
class QAction;
class QMenu;
class QWidget;
class TAddColorPanel;
class TMainLayout;
class TMainState;
class TMemIniFile;
class TPaletteCommands;
class TPaletteFileCommands;
class TPaletteGrid;
class TPaletteGridModel;
class TPaletteInfoPage;
class TRecentPalettes;

class TMainPalette : public QObject {
    Q_OBJECT

public:
    /// Puts the grid on the layout's palette tab; the document's file name and modified state
    /// are State's. Owner owns the dialogs, the undo and redo actions and "Open recent"; the
    /// window keeps this object and deletes it before its own widgets.
    TMainPalette(QWidget *Owner, TMainLayout &Layout, TMainState &State);
    ~TMainPalette() override;

    TPaletteGridModel *Model() const { return FModel; }
    TPaletteCommands *Commands() const { return FCommands; }
    TPaletteGrid *Grid() const { return FGrid; }
    TPaletteInfoPage *InfoPage() const { return FInfoPage; }
    TAddColorPanel *AddColorPanel() const { return FAddColorPanel; }
    TPaletteFileCommands *FileCommands() const { return FFileCommands; }
    const TRecentPalettes &Recent() const { return *FRecent; }

    QAction *actUndo = nullptr;
    QAction *actRedo = nullptr;
    /// "Open recent", filled each time it opens.
    QMenu *mnuOpenRecent = nullptr;

    /// The folder the file dialogs start in; a per-user one is made when a dialog first needs it.
    void SetPalettesDir(const QString &Folder, bool PerUser);
    /// The settings that keep the recent palettes (read when first needed); they must outlive this.
    void SetSettings(TMemIniFile *Ini);

    /// The questions and file dialogs the commands use; nullptr restores the standard ones.
    void SetDialogs(IPaletteDialogs *Dialogs);
    IPaletteDialogs &Dialogs() const;

signals:
    /// An entry of "Open recent" was chosen.
    void RecentPaletteChosen(const QString &FileName);

private:
    class TDialogsSwitch;

    void EnsureRecentRead();
    void RememberPalette(const QString &FileName);
    void FillRecentMenu();

    TPaletteGridModel *FModel;
    TPaletteCommands *FCommands;
    TPaletteGrid *FGrid;
    TPaletteInfoPage *FInfoPage;
    TAddColorPanel *FAddColorPanel;
    std::unique_ptr<TDialogsSwitch> FDialogs;
    TPaletteFileCommands *FFileCommands;
    std::unique_ptr<TRecentPalettes> FRecent;
    TMemIniFile *FIni = nullptr;
    bool FRecentRead = false;
};
