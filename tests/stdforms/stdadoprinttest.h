#pragma once
// Fixtures of the printing, rights and tools of the older list form base: the users' list
// "Kullanıcılar" (form FUser over table KULLANICI, with a note column the list does not show), a
// station with a recording launcher, the designed-report hosts replaced by recording ones, and
// modal forms answered by class: the text viewer's lines kept, the password dialog answered from
// a queue.
#include "../reports/runnertest.h"
#include "stdadotest.h"
#include "stddevprinttest.h"

#include "core/dialogs/tfsifregir.h"
#include "core/fsdm/params.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/template/templatecontextfill.h"
#include "core/textreport/textreportkeys.h"
#include "core/textreport/viewer/tfcikti.h"
#include "reports/reportforms.h"

#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QQueue>
#include <QRegularExpression>

namespace stdadoprinttest {

// "Kullanıcılar": the users by code.
class TFUserAdo : public TFStdAdo
{
    Q_OBJECT
public:
    explicit TFUserAdo(QWidget *parent = nullptr)
        : TFStdAdo(parent)
    {
        setObjectName(QStringLiteral("FUser"));
        setWindowTitle(QStringLiteral("Kullanıcılar"));
        tDBG->eTableName = QStringLiteral("KULLANICI");
        tDBG->eOrder = QStringLiteral("KODU");
    }
    using TFStdAdo::ListCaption;
};

// The list columns the users' layout file names by default.
inline const QByteArray kUserColumns = "KODU=Kodu,64\r\nADI=Adı Soyadı,160\r\nYETKISI=Yetkisi,40\r\n";

// The print station: the accounts, three users, a layout file for FUser with the given columns,
// the choosers and the report designer of the reports library.
struct UserStation : stddevprinttest::PrintStation {
    explicit UserStation(const QByteArray &columns = kUserColumns)
    {
        exec("CREATE TABLE KULLANICI (KODU TEXT COLLATE NOCASE, ADI TEXT COLLATE NOCASE, YETKISI INT, "
             "TARIH DATETIME, NOTU TEXT)");
        exec("INSERT INTO KULLANICI (KODU,ADI,YETKISI,NOTU) VALUES ('A1','Ayşe',2,'n1'), ('B2','Burak',5,'n2'), "
             "('C3','Cem',9,'n3')");
        layout("FUser", "[Alanlar]\r\n" + columns);
        reports::registerReportForms();
        stdadotest::registerAdoForms();
        UserLevel = 5; // below the level that asks what a designed report should do
        // The program's values reach the templates; record templates go to the text viewer, not
        // straight to the raw printer.
        core::FillTemplateContext();
        SetParam(core::keys::kYazici, core::keys::kDirectRawOrders, QStringLiteral("0"));
    }
    ~UserStation()
    {
        core::templateContext() = savedContext;
        reports::registerReportForms();
    }
    core::TemplateContext savedContext = core::templateContext();
    void layout(const QString &formName, const QByteArray &text) { st.folder.writeFile("Tnm/" + formName + ".tnm", text); }
    // The lines of a file below the program folder (CR LF or LF).
    QStringList lines(const QString &rel) const
    {
        QStringList out = QString::fromUtf8(st.folder.readFile(rel)).split(QRegularExpression("\r?\n"));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    // The designed-report runners get hosts that record what they are asked (runnertest::journal()).
    void recordHosts()
    {
        runnertest::journal().clear();
        runnertest::script() = runnertest::HostScript();
        core::RegisterFormClass(QStringLiteral("TFFastReport"),
                                [](QWidget *p) -> QWidget * { return new runnertest::RecordingHost(p); });
        core::RegisterFormClass(QStringLiteral("TFFastReport3"),
                                [](QWidget *p) -> QWidget * { return new runnertest::RecordingHost(p); });
    }
};

// Modal forms answered by class name; the text viewer's caption and lines are kept.
struct Modals {
    struct Viewer {
        QString caption;
        QStringList lines;
    };
    Modals()
    {
        core::SetModalRunner([this](QWidget *w) { return answer(w); });
    }
    ~Modals() { core::SetModalRunner({}); }

    int answer(QWidget *w)
    {
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        shown << cls;
        if (auto *password = qobject_cast<TFSifreGir *>(w)) {
            if (passwords.isEmpty()) {
                password->BtnVazgec->click();
            } else {
                password->ESifre->setText(passwords.dequeue());
                password->BtnPost->click();
            }
            return password->result();
        }
        if (auto *viewer = qobject_cast<core::TFCikti *>(w)) {
            viewers << Viewer{viewer->windowTitle(), viewer->lines()};
            if (onViewer)
                onViewer();
            return 0;
        }
        if (const auto handler = handlers.value(cls))
            return handler(w);
        return results.value(cls, 1);
    }
    QStringList viewerCaptions() const
    {
        QStringList out;
        for (const Viewer &v : viewers)
            out << v.caption;
        return out;
    }

    QStringList shown;
    QList<Viewer> viewers;
    QHash<QString, int> results; // by class name; 1 when not given
    QHash<QString, std::function<int(QWidget *)>> handlers;
    std::function<void()> onViewer; // while the viewer is shown
    QQueue<QString> passwords;      // entries of the password dialog; cancelled when empty
};

} // namespace stdadoprinttest
