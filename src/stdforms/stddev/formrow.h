#pragma once
// The FORMLAR row of a list form, as pure functions: the default row made the first time a form
// opens, and the reading of its values (row limit, window size, label captions, mandatory fields).
#include <QList>
#include <QRect>
#include <QString>
#include <QVariant>

#include <optional>

namespace stdforms {

// What the default row is made of.
struct DefaultFormRow {
    QString name;
    QString caption;
    bool maximised = false;
    QString listRecordCount; // ListRecordCount; not a whole number counts as "1000"
    bool listEditable = false;
    bool detailEditable = false;
    QString tableName, filter, columns, order;
    int width = 0;
    int height = 0;
    QString dateCaption; // the caption of the date bar: a subclass names its date column there
};

// The INSERT of the default row, as the system writes it (texts quoted, filter, columns and
// order cut to their columns).
QString DefaultRowInsert(const DefaultFormRow &row);

// ListRecordCount as a whole number's text; "1000" when it is none.
QString ListRecordCountText(const QString &listRecordCount);
// MAXKAYIT as the list's TOP: NULL is no limit (empty); a whole number its text; anything else
// the standard record count.
QString MaxRecordsText(const QVariant &maxKayit, const QString &listRecordCount);
// A whole number stored in a column (numbers, or text of digits from the file engine).
std::optional<qint64> WholeNumber(const QVariant &value);
// WIDTH or HEIGHT when it applies (a number above 100); 0 otherwise.
int AppliedSize(const QVariant &value);

// A normal-size form laid over the main form's picture: the picture's left, width and height,
// its top plus 45; with the status line ST the top is ST's top plus 25 and the height grows by 90.
QRect FormRectOverMainImage(const QRect &image, const std::optional<QRect> &statusLine);

// ETIKETLER: "name=text;" pieces. Pieces without "=" or without a name, and what follows the
// last ";", are skipped.
struct LabelCaption {
    QString component;
    QString caption;
};
QList<LabelCaption> ParseLabelCaptions(const QString &etiketler);

// ZORUNLUALAN: field names each followed by ","; a field is required when its whole name is
// one of them ("AD," does not make KAD required).
bool IsRequiredField(const QString &requiredFields, const QString &fieldName);

} // namespace stdforms
