/*
 * Supports the designed-report runner tests through process-wide state. journal() collects, in
 * order, what RecordingHost did and which modal forms RunnerStation answered, and script() holds
 * the HostScript that steers the hosts' replies. recordHosts() registers RecordingHost under both
 * host form class names, so a runner that opens either one gets the recorder. RunnerStation resets
 * journal and script when built. It answers the password dialog with typed, any other form through
 * onModal or else the queued answers. On destruction it clears the runner and registers the report
 * forms again.
 */
#pragma once
// The designed-report runners under test: the framework on a file database, modal forms
// answered by a script, and a host that records what the runners ask of it.
#include "../core/coretest.h"

#include "core/dataset/ddset.h"
#include "core/dialogs/tfsifregir.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "core/reportrunners/reporthost.h"
#include "platform/dialogs.h"
#include "reports/reportforms.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QQueue>
#include <QSet>

#include <functional>

namespace runnertest {

// What the recording hosts did, in order.
inline QStringList &journal()
{
    // This is a function-local static, so every host and station shares one list that outlives a
    // single test. That is why RunnerStation clears it both in its constructor and in its
    // destructor.
    static QStringList j;
    return j;
}

// How the recording hosts behave.
struct HostScript {
    QSet<QString> objects;            // names the loaded design has (lower case)
    QHash<QString, QString> variables;
    QString failingMemo;              // SetMemoText of this memo refuses
    bool prepareRefuses = false;
    int alive = 0;                    // hosts not yet freed
};

inline HostScript &script()
{
    static HostScript s;
    return s;
}

class RecordingHost : public QWidget, public core::ReportHost
{
public:
    // Each construction and destruction adjusts script().alive, so the count reads zero again once
    // every host a test caused has been destroyed.
    explicit RecordingHost(QWidget *parent = nullptr) : QWidget(parent) { ++script().alive; }
    ~RecordingHost() override { --script().alive; }

    QStringList SlotNames() const override { return m_slots.keys(); }
    void BindSlot(const QString &slot, core::DataSet *ds) override
    {
        m_slots[slot] = ds;
        // A null data set is still stored, so its slot stays in SlotNames(), but no journal line
        // is written for it.
        if (ds)
            journal() << QStringLiteral("bind ") + slot + QLatin1Char('=') + ds->objectName();
    }
    core::DataSet *SlotDataSet(const QString &slot) const override { return m_slots.value(slot); }
    core::DetailQuery *DetailQueryByName(const QString &name) override
    {
        // A detail query is created on the first request for a name: a TDDSet parented to this
        // host and named after the request. Later requests for the same name return the same
        // entry.
        if (!m_details.contains(name)) {
            auto *q = new TDDSet(this);
            q->setObjectName(name);
            m_details[name].query = q;
        }
        return &m_details[name];
    }
    void LoadFromFile(const QString &path) override { journal() << QStringLiteral("load ") + QFileInfo(path).fileName(); }
    void SaveToFile(const QString &path) override
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // Fixed bytes are written so a test can see, for example through RunnerStation::exists(),
        // that the built-in design was saved to the path.
        f.write("built-in");
        journal() << QStringLiteral("save ") + QFileInfo(path).fileName();
    }
    void LoadBuiltIn() override { journal() << QStringLiteral("built-in"); }
    bool HasVariable(const QString &name) const override { return script().variables.contains(name); }
    QString Variable(const QString &name) const override { return script().variables.value(name); }
    // script().objects holds lower-case names, so the lookup lowers the name first. "MEMO1" and
    // "memo1" both match the entry "memo1".
    bool HasObject(const QString &name) const override { return script().objects.contains(name.toLower()); }
    void SetMemoText(const QString &name, const QString &text) override
    {
        if (name == script().failingMemo)
            nvx::refuse(name + QStringLiteral(" bir metin nesnesi değil."));
        journal() << QStringLiteral("memo ") + name + QLatin1Char('=') + text;
    }
    void LoadPicture(const QString &name, const QString &path) override
    {
        journal() << QStringLiteral("picture ") + name + QLatin1Char('=') + QFileInfo(path).fileName();
    }
    bool Prepare() override
    {
        journal() << QStringLiteral("prepare");
        if (script().prepareRefuses)
            nvx::refuse(QStringLiteral("Memo4 : [frDB.\"YOK\"] : frDB içinde \"YOK\" alanı yok"));
        return true;
    }
    bool Print(bool withDialog) override
    {
        journal() << (withDialog ? QStringLiteral("print with dialog") : QStringLiteral("print"));
        return true;
    }
    void Preview() override { journal() << QStringLiteral("preview"); }
    void Design() override { journal() << QStringLiteral("design"); }

    QHash<QString, core::DetailQuery> m_details;

private:
    QHash<QString, core::DataSet *> m_slots;
};

// The framework on a file database; modal forms answered in order from `answers` (TFRSor:
// its result; the password dialog: `password` confirmed); the forms shown are journalled.
struct RunnerStation {
    RunnerStation()
    {
        module.DB->BeforeConnect = nullptr;
        module.DB->setConnectionString(st.fileConnectionString());
        module.DB->KeepConnection = true;
        reports::registerReportForms();
        journal().clear();
        // Assigning a default HostScript clears the objects, variables, failing memo, refusal flag
        // and alive count left behind by an earlier test.
        script() = HostScript();
        core::SetModalRunner([this](QWidget *form) { return answer(form); });
    }
    ~RunnerStation()
    {
        core::SetModalRunner({});
        // Registering the report forms again replaces the RecordingHost factories that
        // recordHosts() may have installed, so later tests get the engines' own hosts.
        reports::registerReportForms();
        journal().clear();
    }

    // The runners get the recording host instead of the engines' own.
    void recordHosts()
    {
        core::RegisterFormClass(QStringLiteral("TFFastReport"), [](QWidget *p) -> QWidget * { return new RecordingHost(p); });
        core::RegisterFormClass(QStringLiteral("TFFastReport3"), [](QWidget *p) -> QWidget * { return new RecordingHost(p); });
    }

    int answer(QWidget *form)
    {
        // The class name is journalled before the form is answered, so the journal shows each
        // dialog between the host steps around it.
        journal() << form->metaObject()->className();
        // The password dialog is answered by typing `typed`, clicking BtnPost and returning the
        // dialog's own result. onModal and the answer queue are not consulted for it.
        if (auto *password = qobject_cast<TFSifreGir *>(form)) {
            password->ESifre->setText(typed);
            password->BtnPost->click();
            return password->result();
        }
        if (onModal)
            return onModal(form);
        // Each queued answer is used once, in order, and an empty queue answers 0.
        return answers.isEmpty() ? 0 : answers.dequeue();
    }

    void storePassword(const QString &name, const QString &value)
    {
        // The section is always Sistem here, while setParam below lets the test choose the
        // section.
        module.DB->ExecSQL(QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('NUVREX','Sistem',?,?)"),
                           {name, value});
    }
    void setParam(const QString &section, const QString &key, const QString &value)
    {
        module.DB->ExecSQL(QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('NUVREX',?,?,?)"),
                           {section, key, value});
    }
    // A design file of that name in the folder, so the runners take the path of an existing design.
    void design(const QString &rel, const QByteArray &bytes = "design") { st.folder.writeFile(rel, bytes); }
    bool exists(const QString &rel) const { return QFileInfo::exists(st.folder.filePath(rel)); }

    coretest::Station st;
    TFSDM module{nullptr, false};
    QQueue<int> answers;
    QString typed;
    std::function<int(QWidget *)> onModal;
};

// Bills 1 and 2 with three and two lines.
inline void fillBills(TMoravinDB &db)
{
    db.ExecSQL(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,MASANO) VALUES (1,'M1')"));
    db.ExecSQL(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,MASANO) VALUES (2,'M2')"));
    // Bill 1 gets CAY, SU and KOLA (three lines), and bill 2 gets TOST and AYRAN (two lines), each
    // with ADET 1.
    const QList<QPair<int, const char *>> lines{{1, "CAY"}, {2, "TOST"}, {1, "SU"}, {2, "AYRAN"}, {1, "KOLA"}};
    for (const auto &l : lines)
        db.ExecSQL(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET) VALUES (?,?,1)"),
                   {l.first, QString::fromLatin1(l.second)});
}

} // namespace runnertest
