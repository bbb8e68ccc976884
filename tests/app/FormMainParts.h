#pragma once

// The main window's regions and controls, found by their object names as a
// test of the whole window reaches them.

#include "app/ActiveColorIndicators.h"
#include "app/AddColorPanel.h"
#include "app/ColorPickerPanel.h"
#include "app/ConverterPanel.h"
#include "app/FormMain.h"
#include "app/PaletteGrid.h"
#include "app/PreviewPanel.h"
#include "controls/ColorComboBox.h"
#include "forms/FormIniStorage.h"
#include "picker/ScreenPicker.h"

#include <QApplication>
#include <QCheckBox>

#include <cstdio>
#include <cstdlib>

/// Form's child of type T named Name; the test ends when there is none.
template <class T> T *FormPart(const TFormMain &Form, const char *Name)
{
    T *found = Form.findChild<T *>(QLatin1String(Name));
    if (!found) {
        std::fprintf(stderr, "The main window has no %s\n", Name);
        std::abort();
    }
    return found;
}

inline TPaletteGrid *Ng(const TFormMain &Form)
{
    return FormPart<TPaletteGrid>(Form, "ng");
}
inline TQHColorComboBox *CbColors(const TFormMain &Form)
{
    return FormPart<TQHColorComboBox>(Form, "cbColors");
}
inline TColorPickerPanel *FpColorPicker(const TFormMain &Form)
{
    return FormPart<TColorPickerPanel>(Form, "fpColorPicker");
}
inline TConverterPanel *FpSetColor(const TFormMain &Form)
{
    return FormPart<TConverterPanel>(Form, "fpSetColor");
}
inline TAddColorPanel *FpAddColor(const TFormMain &Form)
{
    return FormPart<TAddColorPanel>(Form, "fpAddColor");
}
inline QCheckBox *ChAllowDuplicates(const TFormMain &Form)
{
    return FormPart<QCheckBox>(Form, "chAllowDuplicates");
}
inline TPreviewPanel *PreviewOf(const TFormMain &Form)
{
    return FormPart<TPreviewPanel>(Form, "PreviewPanel");
}
inline TActiveColorIndicators *PnMainToolbarBg(const TFormMain &Form)
{
    return FormPart<TActiveColorIndicators>(Form, "pnMainToolbarBg");
}
/// The "Screen Color Picker" of the one main window, a top-level dialog of its own.
inline TFormScreenPicker *FormScreenPickerOf(const TFormMain &)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *picker = qobject_cast<TFormScreenPicker *>(window);
            picker && picker->objectName() == QLatin1String("FormScreenPicker"))
            return picker;
    std::fprintf(stderr, "The main window has no FormScreenPicker\n");
    std::abort();
}
inline TQHFormIniStorage *FormIniStorageOf(const TFormMain &Form)
{
    return FormPart<TQHFormIniStorage>(Form, "QHFormIniStorage1");
}
