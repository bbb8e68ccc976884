#pragma once

// The copy templates of the Notations tab: one row per template with its text
// (editable), a Copy button, a "Remove" button and a line that shows what the
// template gives for the active colour, or what is wrong with it. "Add Template"
// appends a row. A template that does not parse is never copied.

#include "color/Color.h"
#include "color/CopyTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TQHBasicSpeedButton;

class TCopyTemplatesPanel : public QWidget {
    Q_OBJECT

public:
    /// The text a new template starts with.
    static inline const QString NewTemplateText = QStringLiteral("rgb({r}, {g}, {b})");

    explicit TCopyTemplatesPanel(QWidget *Parent = nullptr);
    ~TCopyTemplatesPanel() override;

    /// Runs a command and shows the message of the project's error it raises.
    void SetGuard(std::function<void(const std::function<void()> &)> Guard) { FGuard = std::move(Guard); }

    /// The templates' texts in order, bad ones included.
    QStringList TemplateTexts() const;
    /// Replaces every row (without raising Changed).
    void SetTemplateTexts(const QStringList &Texts);
    qsizetype Count() const { return FRows.size(); }

    /// The text of template Index for Color; EAppError with what is wrong when it does not parse.
    QString Format(qsizetype Index, TColor Color) const;
    /// Whether template Index parses.
    bool IsValid(qsizetype Index) const;

    /// The colour the copies are made of (the result lines follow at the next ShowColor).
    void SetColor(TColor Color) { FColor = Color; }
    TColor Color() const { return FColor; }
    /// SetColor, and the result lines show it.
    void ShowColor(TColor Color);

    /// Appends a row with NewTemplateText and gives its edit the focus.
    void AddTemplate();
    void RemoveTemplate(qsizetype Index);
    /// Raises CopyRequested with template Index for the shown colour (through the guard).
    void CopyTemplate(qsizetype Index);

    QLineEdit *Edit(qsizetype Index) const { return FRows.at(Index).Edit; }
    TQHBasicSpeedButton *CopyButton(qsizetype Index) const { return FRows.at(Index).Copy; }
    QPushButton *RemoveButton(qsizetype Index) const { return FRows.at(Index).Remove; }
    /// The result line: the formatted text, or "Position N: reason" for a bad template.
    QLabel *Result(qsizetype Index) const { return FRows.at(Index).Result; }
    QPushButton *AddButton() const { return FAdd; }

    /// The copy buttons take this look and image.
    void CopyButtonLook(const TQHBasicSpeedButton &Look);

signals:
    void CopyRequested(const QString &Text);
    /// A template was added, removed or edited by the user.
    void Changed();
    /// Template Index was removed (before Changed); the ones after it moved up.
    void Removed(qsizetype Index);

private:
    struct TRow {
        QWidget *Host = nullptr;
        QLineEdit *Edit = nullptr;
        TQHBasicSpeedButton *Copy = nullptr;
        QPushButton *Remove = nullptr;
        QLabel *Result = nullptr;
        std::optional<TCopyTemplate> Parsed;
        QString Error;
    };

    void AppendRow(const QString &Text);
    void Reparse(TRow &Row);
    void ShowResult(TRow &Row) const;
    void Renumber();
    void Run(const std::function<void()> &Command) const;

    QList<TRow> FRows;
    QVBoxLayout *FList = nullptr;
    QPushButton *FAdd = nullptr;
    const TQHBasicSpeedButton *FCopyLook = nullptr;
    TColor FColor = clBlack;
    std::function<void(const std::function<void()> &)> FGuard;
};
