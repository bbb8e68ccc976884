/*
 * Builds the two window titles from the palette's name and modified flag, and announces changes of
 * the state they come from. The setters all go through Assign, and Titles() computes its result
 * from the fields on each call, so a listener to Changed() has no cached title to keep in step.
 */
#include "app/MainState.h"

#include "Version.h"

#include <QFileInfo>

const QString AppName = QStringLiteral("Hueset");
// The version must be a string literal macro, since it is joined to the name at compile time.
const QString AppCaption = QStringLiteral("Hueset " HUESET_VERSION_TEXT);

TMainTitles MainTitles(const QString &PaletteFileName, bool PaletteModified, const QString &UntitledName,
                       const QString &ModifiedMarker)
{
    const QString prefix = AppCaption + QStringLiteral(" - ");
    TMainTitles titles;
    if (!PaletteFileName.isEmpty()) {
        titles.Caption = prefix + PaletteFileName;
        // For "/home/me/warm.pal" the caption ends in the whole path and this title in "warm.pal".
        titles.ApplicationTitle = prefix + QFileInfo(PaletteFileName).fileName();
    } else {
        titles.Caption = prefix + UntitledName;
        titles.ApplicationTitle = titles.Caption;
    }
    if (PaletteModified) {
        titles.Caption += ModifiedMarker;
        titles.ApplicationTitle += ModifiedMarker;
    }
    return titles;
}

TMainState::TMainState(QObject *Parent) : QObject(Parent)
{
}

template <typename T> void TMainState::Assign(T &Field, const T &Value)
{
    // An equal value returns without a signal, so a slot that sets the same value again cannot
    // start a loop.
    if (Field == Value)
        return;
    // Stored before the signal, because directly connected slots already read the new state.
    Field = Value;
    emit Changed();
}

void TMainState::SetPaletteFileName(const QString &Value)
{
    Assign(FPaletteFileName, Value);
}

void TMainState::SetPaletteModified(bool Value)
{
    Assign(FPaletteModified, Value);
}

void TMainState::SetStayOnTop(bool Value)
{
    Assign(FStayOnTop, Value);
}

void TMainState::SetMoreConverters(bool Value)
{
    Assign(FMoreConverters, Value);
}

void TMainState::SetUntitledName(const QString &Value)
{
    Assign(FUntitledName, Value);
}

void TMainState::SetModifiedMarker(const QString &Value)
{
    Assign(FModifiedMarker, Value);
}

TMainTitles TMainState::Titles() const
{
    return MainTitles(FPaletteFileName, FPaletteModified, FUntitledName, FModifiedMarker);
}
