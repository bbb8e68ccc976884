/*
 * Turns a copy choice into its key and back, keeps it on the right template after a removal, and
 * produces the text to copy or an error. Template indexes count from 0 in memory and from 1 in
 * keys and messages.
 */
#include "color/CopyChoice.h"

#include "color/CopyTemplate.h"

#include <algorithm>
#include <optional>

namespace {

constexpr QStringView TemplatePrefix = u"template-";

} // namespace

QString CopyChoiceKey(const TCopyChoice &Choice)
{
    if (Choice.IsTemplate())
        return TemplatePrefix.toString() + QString::number(Choice.Template + 1);
    return CopyFormatInfo(Choice.Format).Key.toString();
}

TCopyChoice CopyChoiceFromKey(QStringView Key)
{
    if (Key.startsWith(TemplatePrefix)) {
        const QStringView number = Key.mid(TemplatePrefix.size());
        bool ok = false;
        const qsizetype n = number.toLongLong(&ok);
        // Digits only: toLongLong would take "+2" or " 2" too.
        const bool digits = !number.isEmpty() && std::all_of(number.begin(), number.end(),
                                                             [](QChar C) { return C >= u'0' && C <= u'9'; });
        // ok is needed beside digits because a number too large for long long is all digits and
        // still fails.
        if (ok && digits && n >= 1)
            return TCopyChoice::OfTemplate(n - 1);
        // A bad number such as "template-0" ends here and is not tried as a format key.
        return {};
    }
    return {CopyFormatFromKey(Key)};
}

TCopyChoice CopyChoiceAfterRemoval(const TCopyChoice &Choice, qsizetype Index)
{
    // With template 3 chosen, removing 1 moves the choice to 2, removing 5 leaves it, and removing
    // 3 resets it. Format choices pass through unchanged.
    if (!Choice.IsTemplate() || Choice.Template < Index)
        return Choice;
    if (Choice.Template == Index)
        return {};
    return TCopyChoice::OfTemplate(Choice.Template - 1);
}

QString TemplateCopyError(qsizetype Index, const QString &Reason)
{
    return QStringLiteral("Template %1 cannot be copied. %2").arg(QString::number(Index + 1), Reason);
}

TCopyText FormatCopyChoice(const TCopyChoice &Choice, const QStringList &Templates, TColor Color)
{
    if (!Choice.IsTemplate())
        return {FormatCopyText(Choice.Format, Color), {}};
    // Must come before the list is indexed, since a stored choice can name a template beyond its
    // end.
    if (Choice.Template >= Templates.size())
        return {{},
                QStringLiteral("Template %1 cannot be copied: there is no such template.")
                    .arg(Choice.Template + 1)};
    QString error;
    const std::optional<TCopyTemplate> parsed = ParseTemplateText(Templates[Choice.Template], error);
    if (!parsed)
        return {{}, TemplateCopyError(Choice.Template, error)};
    return {parsed->Format(Color), {}};
}
