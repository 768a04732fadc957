// Stored form designs as a form loads them when it opens: its FORMDETAY rows (controls, their
// places, bindings, lists and lookups) and its FORMLAR row (the form's script, compiled, and its
// event bindings), answered by a recording connection. The input is blocks split by lines
// "--": the script, the event bindings, then one row per block as lines COLUMN=value.
#include "fuzzdriver.h"

#include "core/db/moravindb.h"
#include "core/db/recordingbackend.h"
#include "core/formdesign/designdata.h"
#include "core/formdesign/moravindesigner.h"
#include "platform/scripteddialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>

#include <memory>

namespace {

// The order of these names is the row layout: readStored writes values by index into it, and the
// same list heads the FORMDETAY table answered below, so the two stay in step.
const QStringList kColumns{"FORMDETAYID", "FORMADI", "OBJEADI", "CLASSNAME", "PARENT", "UST", "SOL", "YUKSEKLIK",
                           "GENISLIK", "GORUNUR", "SIRALAMA", "CAPTION", "ALANADI", "TABLOADI", "ALANTIPI",
                           "ALANUZUNLUK", "ALANETIKETI", "SECIMLISTESI", "LVERIKAYNAGI", "LTABLOSQL", "LLISTEALANI",
                           "LKEYALANI"};
constexpr int kMostRows = 64;

// Holds a parsed input. The script comes from block 0, the event bindings from block 1, and one
// FORMDETAY row from each block after them.
struct Stored {
    QString script, events;
    QList<QVariantList> rows;
};

Stored readStored(const QString &text)
{
    Stored s;
    // Only "--" on a line of its own between newlines separates blocks. A missing block reads as
    // an empty string through value().
    const QStringList blocks = text.split(QStringLiteral("\n--\n"));
    s.script = blocks.value(0);
    s.events = blocks.value(1);
    for (qsizetype b = 2; b < blocks.size() && s.rows.size() < kMostRows; ++b) {
        QVariantList row(kColumns.size());
        // Ids count from 1 at the third block. FORMADI is always FFuzz, the name of the form
        // opened, so every row belongs to it.
        row[0] = qint64(b - 1);
        row[1] = QStringLiteral("FFuzz");
        for (const QString &line : blocks.at(b).split(QLatin1Char('\n'))) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // Keys are trimmed and upper-cased, but values are not: " objeadi = E1" sets OBJEADI
            // to " E1". Lines without "=", and unknown names, are skipped. A repeated column keeps
            // its last value, and unset columns stay null.
            const qsizetype column = eq < 0 ? -1 : kColumns.indexOf(line.left(eq).trimmed().toUpper());
            if (column >= 0)
                row[column] = line.mid(eq + 1);
        }
        s.rows << row;
    }
    return s;
}

QString opened(const Stored &stored)
{
    TMoravinDB db;
    db.setConnectionString(QStringLiteral("Provider=SQLOLEDB;User ID=sa;Password=pw;Initial Catalog=F;Data Source=S"));
    // Statements go to the recording backend. Prefix matching means any statement that starts
    // SELECT * FROM FORMDETAY gets the input's rows, whatever follows it.
    core::RecordingBackend *rec = db.useRecording();
    using Match = core::RecordingBackend::Match;
    rec->answer(QStringLiteral("SELECT * FROM FORMDETAY"), core::RecordingBackend::table(kColumns, stored.rows), Match::Prefix);
    rec->answer(QStringLiteral("SELECT * FROM FORMLAR"),
                core::RecordingBackend::table({QStringLiteral("FORMADI"), QStringLiteral("FSCRIPT"), QStringLiteral("SCRIPTEVENTS")},
                                              {{QStringLiteral("FFuzz"), stored.script, stored.events}}),
                Match::Prefix);
    rec->answer(QStringLiteral("SELECT * FROM MUSTERI"),
                core::RecordingBackend::table({QStringLiteral("KODU"), QStringLiteral("ADI")}, {{QStringLiteral("M1"), QStringLiteral("Ali")}}),
                Match::Prefix);

    // The objects the dictionary's words name: form FFuzz, Panel3 holding E1, and dataset tMusteri
    // on MUSTERI with its data source dsMusteri. Rows can then bind and look up against real
    // objects.
    auto form = std::make_unique<QWidget>();
    form->setObjectName(QStringLiteral("FFuzz"));
    auto *panel = new QFrame(form.get());
    panel->setObjectName(QStringLiteral("Panel3"));
    (new QLineEdit(panel))->setObjectName(QStringLiteral("E1"));
    auto *data = new TADODataSet(form.get());
    data->setObjectName(QStringLiteral("tMusteri"));
    data->setConnection(&db);
    data->CommandText = QStringLiteral("SELECT * FROM MUSTERI");
    (new TDataSource(form.get(), data))->setObjectName(QStringLiteral("dsMusteri"));
    auto *designer = new TMoravinDesigner(form.get());
    designer->setObjectName(QStringLiteral("Designer"));
    // The designer is set up with its scripter, connection and root before ApplyStoredForm reads
    // the answered tables into the panel.
    designer->InitScripter();
    designer->setConnection(&db);
    designer->setRoot(panel);
    QString outcome = QStringLiteral("opened");
    try {
        designer->ApplyStoredForm();
    } catch (const nvx::Refusal &e) {
        outcome = QStringLiteral("refused: ") + fuzz::outcomeOf(e.message());
    }
    // Deleting the form deletes the whole tree. No event loop runs between inputs, so objects
    // queued with deleteLater during the load are deleted here, not left to pile up across runs.
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return outcome;
}

} // namespace

fuzz::Driver fuzz::driver()
{
    return {"storedform",
            [](const QByteArray &input) {
                // A split always gives at least one part, so last() is valid even when no dialog
                // text was recorded.
                const QString outcome = opened(readStored(fuzz::text(input)));
                // The rows left out are named in one message: its last line tells why.
                const QStringList said = fuzz::dialogs().lastText().split(QLatin1Char('\n'));
                return outcome + QLatin1Char(' ') + fuzz::outcomeOf(said.last());
            },
            {"\n--\n", "OBJEADI=", "CLASSNAME=", "PARENT=", "SOL=", "UST=", "GENISLIK=", "YUKSEKLIK=", "GORUNUR=",
             "SIRALAMA=", "CAPTION=", "ALANADI=", "TABLOADI=dsMusteri", "ALANTIPI=", "ALANUZUNLUK=", "SECIMLISTESI=",
             "LVERIKAYNAGI=dsMusteri", "LTABLOSQL=SELECT * FROM MUSTERI", "LLISTEALANI=ADI", "LKEYALANI=KODU",
             "TcxDBTextEdit", "TcxLabel", "TBitBtn", "TcxDBComboBox", "TcxDBLookupComboBox", "TcxDBSpinEdit", "TBevel",
             "TcxDBCheckBox", "TcxDBDateEdit", "TStringField", "TIntegerField", "TDateTimeField", "Panel3", "E1", "FFuzz", "2147483647", "-2147483648",
             "16777215", "procedure Button1Click(Sender: TObject); begin end;", "E1,OnChange,Button1Click",
             "begin end.", "\n"}};
}
