#pragma once
// Fixtures of the list query tests of the older list form base: a list form over table LISTE
// with the members the tests read, the station with LISTE filled, the accounts as the recording
// server answers them, and the keys pressed in the form.
#include "stdadotest.h"

#include "core/fsdm/quietstatus.h"
#include "stdforms/stdado/filterstrip.h"

#include <QDateEdit>
#include <QLineEdit>

namespace stdadolisttest {

using stdformtest::FileStation;
using stdformtest::ServerStation;

// "Liste": table LISTE ordered by code.
class TFListeAdo : public TFStdAdo
{
    Q_OBJECT
public:
    explicit TFListeAdo(QWidget *parent = nullptr)
        : TFStdAdo(parent)
    {
        setObjectName(QStringLiteral("FListeAdo"));
        setWindowTitle(QStringLiteral("Liste"));
        tDBG->eTableName = QStringLiteral("LISTE");
        tDBG->eOrder = QStringLiteral("KODU");
    }
    using TFStdAdo::DateFieldName;
    using TFStdAdo::DateFilterOn;
    using TFStdAdo::FilterLeft;
    using TFStdAdo::ListWhere;
    using TFStdAdo::OpenMode;
    using TFStdAdo::TabField;
    using TFStdAdo::TabFilter;
};

// The station with table LISTE: codes "0001" on, names starting with A for the first `aRows`,
// with B after; TARIH from the given days (cycled), each at a time of day.
struct ListeStation : FileStation {
    explicit ListeStation(int rows, int aRows, const QList<QDate> &days)
    {
        exec("CREATE TABLE LISTE (KODU TEXT COLLATE NOCASE, ADI TEXT COLLATE NOCASE, TARIH DATETIME, TUTAR INT)");
        exec("BEGIN");
        for (int i = 1; i <= rows; ++i) {
            const QString code = QString::number(i).rightJustified(4, QLatin1Char('0'));
            const QDateTime at(days.at((i - 1) % days.size()), QTime(8 + i % 12, 30));
            exec("INSERT INTO LISTE (KODU,ADI,TARIH,TUTAR) VALUES (?,?,?,?)",
                 {code, QString(i <= aRows ? "A" : "B") + code, at, i});
        }
        exec("COMMIT");
    }
    // The form's layout file.
    void layout(const QString &formName, const QString &text)
    {
        st.folder.writeFile("Tnm/" + formName + ".tnm", text.toUtf8());
    }
};

// The accounts as the recording server answers every list statement.
inline void answerAccounts(ServerStation &fx, int rows = 2)
{
    using core::RecordingBackend;
    using core::FieldKind;
    QList<QVariantList> data;
    for (int i = 1; i <= rows; ++i)
        data << QVariantList{QString::number(i), QString("Ad%1").arg(i), qint64(i), QDateTime(QDate(2026, 3, 15), QTime(9, 0)),
                             true};
    fx.server->answer("^SELECT .* FROM \\[CARI\\]",
                      RecordingBackend::table({RecordingBackend::column("KODU", FieldKind::String, 20),
                                               RecordingBackend::column("ADI", FieldKind::String, 50),
                                               RecordingBackend::column("TUTAR", FieldKind::Integer),
                                               RecordingBackend::column("TARIH", FieldKind::DateTime),
                                               RecordingBackend::column("AKTIF", FieldKind::Boolean)},
                                              data),
                      RecordingBackend::Match::Regex);
}

// The list statements sent on the recording server since it was last cleared.
inline QStringList listSelects(const ServerStation &fx)
{
    QStringList out;
    for (const QString &s : fx.server->others())
        if (s.startsWith("SELECT") && s.contains("[CARI]") && !s.contains("1=0"))
            out << s;
    return out;
}

inline QLineEdit *edit(TFStdAdo &form, const QString &name)
{
    return qobject_cast<QLineEdit *>(stdforms::stdado::StripChild(form.PFilter, name));
}

// A key pressed while the control has the form's focus, as the form sees it first; returns the
// key as the form left it (0: consumed).
inline int press(TFStdAdo &form, QWidget *control, int key)
{
    control->setFocus();
    form.FormKeyDown(key, Qt::NoModifier);
    return key;
}

// Types a filter into the column's edit and presses Enter.
inline int typeFilter(TFStdAdo &form, const QString &field, const QString &text)
{
    QLineEdit *e = edit(form, field);
    if (!e)
        return -1;
    e->setText(text);
    return press(form, e, Qt::Key_Return);
}

} // namespace stdadolisttest
