#include "picker/PickCommand.h"

#include "picker/mbDeskPickerButton.h"

int RunPickCommand(TNotation Notation, std::FILE *Out, std::FILE *Err)
{
    TmbDeskPickerButton picker;
    picker.Click();
    if (!picker.LastError().isEmpty()) {
        std::fprintf(Err, "hueset: %s\n", picker.LastError().toLocal8Bit().constData());
        std::fflush(Err);
        return PickExitFailed;
    }
    if (picker.SelectedColor() == clNone)
        return PickExitCancelled;
    std::fprintf(Out, "%s\n", FormatNotation(Notation, picker.SelectedColor()).toLocal8Bit().constData());
    std::fflush(Out);
    return PickExitPicked;
}
