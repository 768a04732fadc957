// TFFilitre: the keys of the value edits (stepping dates and values) and the copy buttons.
#include "reports/queryreport/tffilitre.h"

#include "core/dataset/ddset.h"
#include "core/dataset/field.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"
#include "reports/queryreport/queryreportfile.h"
#include "reports/queryreport/steplookup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace reports;

namespace {

QString turkishDayName(const QDate &d)
{
    static const QStringList names = {
        QStringLiteral("Pazar"),    QStringLiteral("Pazartesi"), QStringLiteral("Salı"),      QStringLiteral("Çarşamba"),
        QStringLiteral("Perşembe"), QStringLiteral("Cuma"),      QStringLiteral("Cumartesi"),
    };
    return names.at(d.dayOfWeek() % 7); // Qt counts Monday 1 .. Sunday 7
}

// The row a component belongs to: the digit at this position of its name.
int rowOf(const QObject *sender, int position)
{
    const QString name = sender ? sender->objectName() : QString();
    return name.size() > position ? name.at(position).digitValue() : -1;
}

} // namespace

void TFFilitre::EDeger0KeyDown(QObject *sender, int &key)
{
    auto *edit = qobject_cast<QLineEdit *>(sender);
    const int row = rowOf(sender, 6);
    if (!edit || row < 0 || row >= kRows)
        return;
    auto *label = qobject_cast<QLabel *>(component(edit->objectName() + QStringLiteral("adi")));
    const QString field = TableCB[row]->currentText().trimmed();
    const bool date = fieldValueKind(m_designText, field) == ValueKind::Date;
    // Left and Right move the caret in a date without touching the day's name.
    if (date && (key == Qt::Key_Left || key == Qt::Key_Right))
        return;
    if (key != Qt::Key_Up && key != Qt::Key_Down) {
        if (label)
            label->clear();
        return;
    }
    const int step = key;
    key = 0;
    if (date)
        stepDate(edit, label, step);
    else
        stepValue(edit, label, field, step);
}

// Up is the day before, Down the day after; an empty edit starts from today.
void TFFilitre::stepDate(QLineEdit *edit, QLabel *label, int key)
{
    const QString text = edit->text().trimmed();
    QDate day = text.isEmpty() ? QDate::currentDate() : nvx::parseDate(text);
    if (!day.isValid())
        nvx::refuse(TableCB[rowOf(edit, 6)]->currentText() + QStringLiteral(": ") + edit->text()
                    + QStringLiteral(" geçersiz değer"));
    day = day.addDays(key == Qt::Key_Up ? -1 : 1);
    edit->setText(nvx::formatDate(day));
    if (label)
        label->setText(nvx::formatDate(day) + QLatin1Char(' ') + turkishDayName(day));
}

// Up fetches the next smaller value of the field from the report's own result, Down the next
// larger one; the label shows the name that belongs to it. A failed lookup changes nothing.
void TFFilitre::stepValue(QLineEdit *edit, QLabel *label, const QString &field, int key)
{
    try {
        const QString sql = stepLookupSql(m_reportSql, field, edit->text(),
                                          key == Qt::Key_Up ? Step::Smaller : Step::Larger, ReportSqlContext::current());
        if (sql.isEmpty() || !RecordExists(sql))
            return;
        TDDSet *found = FSDM->qRapor;
        edit->setText(found->Fields(0)->AsString());
        if (!label)
            return;
        for (const QString &name : {field + QStringLiteral("ADI"), field + QStringLiteral("NAME"), QStringLiteral("ADI")})
            if (core::Field *f = found->FindField(name)) {
                label->setText(f->AsString());
                return;
            }
    } catch (...) {
        // A lookup is a convenience: its errors are not the user's business.
    }
}

void TFFilitre::BtnCopy0Click(QObject *sender)
{
    const int row = rowOf(sender, 7);
    if (row < 0 || row >= kRows)
        return;
    EDegerS[row]->setText(EDeger[row]->text());
    EDegerS[row]->setFocus();
}
