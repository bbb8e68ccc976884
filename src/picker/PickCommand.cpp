#include "picker/PickCommand.h"

#include "picker/mbDeskPickerButton.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>

namespace {

int Finish(int Status, const TPickReport &Report)
{
    if (Report)
        Report(Status);
    return Status;
}

// Owns the clipboard with Text until another program takes it.
int ServeClipboard(const QString &Text, std::FILE *Err, const TPickReport &Report)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    QEventLoop loop;
    QObject::connect(clipboard, &QClipboard::changed, &loop, [clipboard, &loop](QClipboard::Mode Mode) {
        if (Mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            loop.quit();
    });
    clipboard->setText(Text, QClipboard::Clipboard);
    if (clipboard->text(QClipboard::Clipboard) != Text) {
        std::fputs("hueset: the clipboard did not take the colour\n", Err);
        std::fflush(Err);
        return Finish(PickExitFailed, Report);
    }
    Finish(PickExitPicked, Report);
    // Where the platform cannot tell who owns the clipboard, there is nobody to wait for.
    if (clipboard->ownsClipboard())
        loop.exec();
    return PickExitPicked;
}

} // namespace

int RunPickCommand(const TPickOptions &Options, std::FILE *Out, std::FILE *Err, const TPickReport &Report)
{
    TmbDeskPickerButton picker;
    picker.Click();
    if (!picker.LastError().isEmpty()) {
        std::fprintf(Err, "hueset: %s\n", picker.LastError().toLocal8Bit().constData());
        std::fflush(Err);
        return Finish(PickExitFailed, Report);
    }
    if (picker.SelectedColor() == clNone)
        return Finish(PickExitCancelled, Report);
    const TColor color = picker.SelectedColor();
    const QString text =
        Options.Modern ? FormatModernNotation(*Options.Modern, color) : FormatCopyText(Options.Format, color);
    if (Options.Copy)
        return ServeClipboard(text, Err, Report);
    std::fputs(text.toLocal8Bit().constData(), Out);
    if (Options.NewLine)
        std::fputc('\n', Out);
    std::fflush(Out);
    return Finish(PickExitPicked, Report);
}
