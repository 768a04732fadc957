// TFStdDev: the form's captions in other languages, the language table, and label captions
// given by the user and kept in the form's FORMLAR row.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/dialogs/utilities.h"
#include "core/forms/captions.h"
#include "core/forms/formopen.h"
#include "core/forms/translate.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/stdgrid.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "stdforms/stddev/commandtexts.h"

#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include <memory>

namespace {

// The controls of the form that carry a caption of their own: named widgets with a non-empty
// caption, not the items of its bars and status line, nor the parts of its grids.
QList<QWidget *> captionedControls(QWidget *form)
{
    QList<QWidget *> out;
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (w->objectName().isEmpty() || w->isWindow() || qobject_cast<QMenu *>(w) || !core::hasCaption(w)
            || core::captionOf(w).isEmpty())
            continue;
        bool part = false;
        for (QWidget *p = w->parentWidget(); p && p != form && !part; p = p->parentWidget())
            part = qobject_cast<QToolBar *>(p) || qobject_cast<QStatusBar *>(p) || qobject_cast<core::grid::StdGrid *>(p);
        if (!part)
            out << w;
    }
    return out;
}

} // namespace

// --- languages

void TFStdDev::applyLanguageCaptions(const QString &language)
{
    ApplyLangCaptions(this, language);
}

void TFStdDev::AEnglishExecute()
{
    applyLanguageCaptions(QStringLiteral("1"));
}

void TFStdDev::AGermanExecute()
{
    applyLanguageCaptions(QStringLiteral("2"));
}

void TFStdDev::ARussianExecute()
{
    applyLanguageCaptions(QStringLiteral("3"));
}

void TFStdDev::ATurkishExecute()
{
    applyLanguageCaptions(QStringLiteral("0"));
}

void TFStdDev::German1Click()
{
    AGermanExecute();
}

void TFStdDev::Russian1Click()
{
    ARussianExecute();
}

void TFStdDev::urkish1Click()
{
    ATurkishExecute();
}

// --- the language table

// A form met for the first time gets a row per captioned control; a table that cannot be read
// gets nothing (its error has been shown), so a passing failure never doubles the rows.
void TFStdDev::fillLanguageTable()
{
    TDDSet *opened = nullptr;
    const bool rows = OpenNewQuery(QStringLiteral("SELECT * FROM LANGCAPT WHERE FORMNAME=") + SqlQuote(objectName()), opened);
    const std::unique_ptr<TDDSet> existing(opened);
    if (!existing || !existing->Active())
        nvx::abortSilently();
    if (rows)
        return;
    for (QWidget *control : captionedControls(this))
        RunSQL(stdforms::LangCaptInsert(objectName(), control->objectName(), core::captionOf(control)));
}

void TFStdDev::ADilTabloExecute()
{
    fillLanguageTable();
    OpenForm(QStringLiteral("TFDilCeviri"), nullptr, 0, QStringLiteral("FORMNAME=") + SqlQuote(objectName()), true);
}

void TFStdDev::LanguageDesign1Click()
{
    OpenInNotepad(nvx::programPath(QStringLiteral("Lng\\") + objectName() + QStringLiteral(".Lng")));
}

// --- label captions

void TFStdDev::RenameLabel(QLabel *label)
{
    if (!label)
        return;
    QString value;
    if (!nvx::dialogs().inputText(QStringLiteral("Yeni Etiket"), label->text(), value) || value.isEmpty())
        return;
    label->setText(value);
    // A dataset of its own: the shared report queries name a table of their own, where the post
    // would go.
    TDDSet *opened = nullptr;
    const bool found = OpenNewQuery(QStringLiteral("SELECT * FROM FORMLAR WHERE FORMADI=") + SqlQuote(objectName()), opened);
    const std::unique_ptr<TDDSet> row(opened);
    if (!found)
        return;
    const QString column = QStringLiteral("ETIKETLER");
    const QString text = stdforms::RenamedLabelCaptions(row->FieldByName(column)->AsString(), label->objectName(), value);
    row->Edit();
    row->FieldByName(column)->setAsString(text);
    row->Post();
}

void TFStdDev::Label20DblClick(QObject *sender)
{
    RenameLabel(qobject_cast<QLabel *>(sender));
}
