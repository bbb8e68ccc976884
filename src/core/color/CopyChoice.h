#pragma once

#include "color/Color.h"
#include "color/CopyFormats.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// What "Copy color" and a copying pick give: one of the copy formats, or one of
// the user's copy templates. The settings file and the window name a choice by
// a key: a format's own key ("css-hex"), or "template-N" for the N-th template
// (counted from 1, as the templates' keys Template1, Template2, ... count).

struct TCopyChoice {
    TCopyFormat Format = DefaultCopyFormat;
    /// The template's index (from 0), or -1 when the choice is Format.
    qsizetype Template = -1;

    bool IsTemplate() const { return Template >= 0; }
    static TCopyChoice OfTemplate(qsizetype Index) { return {DefaultCopyFormat, Index}; }
    friend bool operator==(const TCopyChoice &, const TCopyChoice &) = default;
};

/// The choice's key: the format's key, or "template-N".
QString CopyChoiceKey(const TCopyChoice &Choice);

/// The choice a key names: a format key, or "template-N" with N from 1; the default
/// format for any other text.
TCopyChoice CopyChoiceFromKey(QStringView Key);

/// The choice once template Index is gone: that template's choice falls back to the
/// default format, a later one's follows its template to the index before.
TCopyChoice CopyChoiceAfterRemoval(const TCopyChoice &Choice, qsizetype Index);

/// What copying gives: the text, or, when there is nothing to copy, why not.
struct TCopyText {
    QString Text;
    QString Error; ///< not empty: Text is empty and must not be copied
};

/// "Template N cannot be copied. Reason" for template Index (from 0).
QString TemplateCopyError(qsizetype Index, const QString &Reason);

/// The colour's text for the choice, with Templates the templates' texts in order. A
/// template choice whose template is missing, empty or does not parse gives its Error.
TCopyText FormatCopyChoice(const TCopyChoice &Choice, const QStringList &Templates, TColor Color);
