#include "picker/PickCommand.h"

#include "picker/mbDeskPickerButton.h"

int RunPickCommand(TNotation Notation, std::FILE *Out, std::FILE *Err)
{
    TmbDeskPickerButton Picker;
    Picker.Click();
    if (!Picker.LastError().isEmpty()) {
        std::fprintf(Err, "hueset: %s\n", Picker.LastError().toLocal8Bit().constData());
        std::fflush(Err);
        return PickExitFailed;
    }
    if (Picker.SelectedColor() == clNone)
        return PickExitCancelled;
    std::fprintf(Out, "%s\n", FormatNotation(Notation, Picker.SelectedColor()).toLocal8Bit().constData());
    std::fflush(Out);
    return PickExitPicked;
}
