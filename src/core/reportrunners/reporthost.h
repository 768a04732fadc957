#pragma once
// What the designed-report runners need of a report engine's host form. The reports library
// implements it on TFFastReport (first engine) and TFFastReport3 (second engine); the runners
// create the host by class name through the form registry and reach it through this interface.
#include "platform/dialogs.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class TDDSet;

namespace core {

class DataSet;
class DataSource;

// A detail query of the host (qFRD, QFRD2, QFRD3): its rows are given to the band walking the
// slot it is bound to, only those whose IndexFieldNames equal the MasterFields of the master
// source's current record (";"-separated). Without both field lists every row goes under every
// master row.
struct DetailQuery {
    TDDSet *query = nullptr;
    QString MasterFields;
    QString IndexFieldNames;
    DataSource *MasterSource = nullptr;
};

class ReportHost
{
public:
    virtual ~ReportHost() = default;

    // Dataset slots ("frDB", "frDB2" ...): a null dataset unbinds.
    virtual QStringList SlotNames() const = 0;
    virtual void BindSlot(const QString &slot, DataSet *dataSet) = 0;
    virtual DataSet *SlotDataSet(const QString &slot) const = 0;
    // "qFRD", "QFRD2", "QFRD3"; null for a name the host does not have.
    virtual DetailQuery *DetailQueryByName(const QString &name) = 0;

    // Design files. Loading refuses with the path, line and reason and leaves the report as it was.
    virtual void LoadFromFile(const QString &path) = 0;
    virtual void SaveToFile(const QString &path) = 0;
    // Makes the host's built-in report the current one.
    virtual void LoadBuiltIn() = 0;

    // The loaded report's dictionary variables (their values are texts).
    virtual bool HasVariable(const QString &name) const = 0;
    virtual QString Variable(const QString &name) const = 0;
    // Objects anywhere in the report, found without regard to case.
    virtual bool HasObject(const QString &name) const = 0;
    // The memo's whole text; refuses when the object is not a memo.
    virtual void SetMemoText(const QString &name, const QString &text) = 0;
    // The image file into the picture object; refuses when it is not a picture or not an image.
    virtual void LoadPicture(const QString &name, const QString &path) = 0;

    // Lays the report out over the bound datasets (detail queries with a command open first);
    // refuses on a missing field, a bad expression or a database error.
    virtual bool Prepare() = 0;
    // The prepared report to a printer, one copy: withDialog lets the user choose it, otherwise
    // the report's printer or the default one. False (after saying why) when nothing was printed.
    virtual bool Print(bool withDialog) = 0;
    virtual void Preview() = 0;
    // Opens the report designer modally.
    virtual void Design() = 0;

    // The second engine makes its report from a text template of Tsr\ (its columns laid out on
    // the base report FR3\Sablon.FR3); the first engine cannot.
    virtual void SetTemplateFileName(const QString &templateName) { (void)templateName; }
    // Refuses with the template's path when it is missing (an engine without templates always).
    virtual void ConvertTemplate() { nvx::refuse(QStringLiteral("Bu rapor motoru metin şablonlarını çeviremez.")); }
};

} // namespace core

// The host forms of a run (cleared when the run frees them).
extern QPointer<QWidget> FFastReport;
extern QPointer<QWidget> FFastReport3;
