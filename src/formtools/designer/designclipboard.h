#pragma once
// The run-time designer's clipboard: copied controls travel as the FORMDETAY column values their
// rows would hold (parents before the controls inside them), and a paste makes them again.
#include <QByteArray>
#include <QList>
#include <QVariantMap>

class QWidget;

namespace formtools {

QByteArray encodeDesignRows(const QList<QVariantMap> &rows);
// Empty for data that is not such a list.
QList<QVariantMap> decodeDesignRows(const QByteArray &data);

// What a pasted control takes of its row: geometry, visibility, a label's caption, the data
// binding and the combo items and lookup list, data sources found by name on the form.
void applyPastedRow(QWidget *control, const QVariantMap &row, QWidget *form);

} // namespace formtools
