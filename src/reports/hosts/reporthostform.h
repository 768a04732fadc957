#pragma once
// The part both report host forms share: the report component "fr", the dataset slots, the
// detail queries and the core::ReportHost operations over the band engine. The forms stay
// invisible; they carry the components of one run.
#include "core/reportrunners/reporthost.h"
#include "reports/engine/prepared.h"
#include "reports/engine/reportmodel.h"

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace core {
class DataSet;
}

namespace reports {

class ReportHostForm;

// The report of a host form ("fr") and its last prepared pages.
class ReportComponent : public QObject
{
    Q_OBJECT
public:
    explicit ReportComponent(QObject *parent) : QObject(parent) { setObjectName(QStringLiteral("fr")); }
    Report report;
    PreparedReport prepared;
    QString FileName; // the design file last loaded or saved; empty for the built-in report
};

// A dataset slot ("frDB"): the dataset bound to the name the designs use.
class ReportDataSlot : public QObject
{
    Q_OBJECT
public:
    ReportDataSlot(const QString &name, QObject *parent) : QObject(parent), UserName(name) { setObjectName(name); }
    QString UserName;
    QPointer<core::DataSet> DataSet;
};

// The settings of the report designer: paper of new reports and the folders it opens and saves in.
class ReportDesignerSettings : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QString Paper = QStringLiteral("A4");
    bool Landscape = false;
    QMarginsF MarginsMm{10, 10, 10, 10};
    QString OpenDir;
    QString SaveDir;
};

// Opens the report designer for a host; until a designer is installed the host says it is not
// available.
using DesignerOpener = std::function<void(ReportHostForm &host)>;
void SetDesignerOpener(DesignerOpener opener);

class ReportHostForm : public QWidget, public core::ReportHost
{
    Q_OBJECT
public:
    ~ReportHostForm() override;

    ReportComponent *fr = nullptr;

    // core::ReportHost
    QStringList SlotNames() const override;
    void BindSlot(const QString &slot, core::DataSet *dataSet) override;
    core::DataSet *SlotDataSet(const QString &slot) const override;
    core::DetailQuery *DetailQueryByName(const QString &name) override;
    void LoadFromFile(const QString &path) override;
    void SaveToFile(const QString &path) override;
    void LoadBuiltIn() override;
    bool HasVariable(const QString &name) const override;
    QString Variable(const QString &name) const override;
    bool HasObject(const QString &name) const override;
    void SetMemoText(const QString &name, const QString &text) override;
    void LoadPicture(const QString &name, const QString &path) override;
    bool Prepare() override;
    bool Print(bool withDialog) override;
    void Preview() override;
    void Design() override;

    // Prepared pages to a printer, as Print does with the report's own.
    bool PrintReport(const PreparedReport &prepared, bool withDialog);
    // Paper, orientation and margins for every page of the report (the preview's page setup).
    void ApplyPageSetup(const QString &paper, bool landscape, const QMarginsF &marginsMm);
    // The built-in report's XML as stored in the program.
    QByteArray BuiltInXml() const;

protected:
    ReportHostForm(const QString &caption, const QString &builtInResource, QWidget *parent);
    ReportDataSlot *addSlot(const QString &name);
    TDDSet *addDetailQuery(const QString &name);
    // What a host adds to its built-in report after loading it.
    virtual void completeBuiltIn(Report &) {}

private:
    ReportDataSlot *findSlot(const QString &name) const;
    Memo *memo(const QString &name) const;

    QString m_builtIn;
    std::vector<ReportDataSlot *> m_slots;
    std::vector<std::pair<QString, core::DetailQuery>> m_details;
};

} // namespace reports
