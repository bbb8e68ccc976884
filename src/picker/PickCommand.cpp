/*
 * Runs a single pick from start to exit status. The text form is tried first, then the picker
 * runs, and the colour goes to the output stream or the clipboard. The returning paths report
 * their status through Finish, directly or by way of Fail, before RunPickCommand returns.
 */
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

int Fail(const QString &Message, std::FILE *Err, const TPickReport &Report)
{
    std::fprintf(Err, "hueset: %s\n", Message.toLocal8Bit().constData());
    std::fflush(Err);
    return Finish(PickExitFailed, Report);
}

// Owns the clipboard with Text until another program takes it.
int ServeClipboard(const QString &Text, std::FILE *Err, const TPickReport &Report)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    QEventLoop loop;
    // The program's own setText can also raise this signal, so the loop ends only once ownership
    // is gone; changes to other clipboard modes are ignored.
    QObject::connect(clipboard, &QClipboard::changed, &loop, [clipboard, &loop](QClipboard::Mode Mode) {
        if (Mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            loop.quit();
    });
    clipboard->setText(Text, QClipboard::Clipboard);
    // Reading the text back turns a refused copy into a failure status.
    if (clipboard->text(QClipboard::Clipboard) != Text)
        return Fail(QStringLiteral("the clipboard did not take the colour"), Err, Report);
    // Reported before the loop, which can block for as long as the text stays on the clipboard.
    Finish(PickExitPicked, Report);
    // Where the platform cannot tell who owns the clipboard, there is nobody to wait for.
    if (clipboard->ownsClipboard())
        loop.exec();
    return PickExitPicked;
}

// Modern takes precedence: when it is set, Choice and Templates are not consulted.
TCopyText PickedText(const TPickOptions &Options, TColor Color)
{
    if (Options.Modern)
        return {FormatModernNotation(*Options.Modern, Color), {}};
    return FormatCopyChoice(Options.Choice, Options.Templates, Color);
}

} // namespace

int RunPickCommand(const TPickOptions &Options, std::FILE *Out, std::FILE *Err, const TPickReport &Report)
{
    // A template that gives no text says so before the user picks for nothing.
    if (const TCopyText trial = PickedText(Options, clBlack); !trial.Error.isEmpty())
        return Fail(trial.Error, Err, Report);
    TmbDeskPickerButton picker;
    picker.Click();
    // Checked before the colour, so a failed pick that leaves clNone exits with 2, not as
    // cancelled with 1.
    if (!picker.LastError().isEmpty())
        return Fail(picker.LastError(), Err, Report);
    if (picker.SelectedColor() == clNone)
        return Finish(PickExitCancelled, Report);
    const TColor color = picker.SelectedColor();
    const QString text = PickedText(Options, color).Text;
    if (Options.Copy)
        return ServeClipboard(text, Err, Report);
    std::fputs(text.toLocal8Bit().constData(), Out);
    if (Options.NewLine)
        std::fputc('\n', Out);
    // Flushed first, so the text has left the buffer when Report hears of success.
    std::fflush(Out);
    return Finish(PickExitPicked, Report);
}
