#pragma once
// The filter strip of the older list form base (PFilter): one edit per list column, named like
// its field and placed over it, and the date picker of the date filter column. The strip follows
// the grid's columns when they are resized, moved or scrolled.
#include <QColor>
#include <QString>

class QDateEdit;
class QLineEdit;
class QWidget;

namespace core::grid {
class DBGrid;
}

namespace stdforms::stdado {

// Where the first edit starts; each next one starts at the previous left + column width + 1.
inline constexpr int kFirstFilterLeft = 13;
inline constexpr int kFilterTop = 5;
inline constexpr int kFilterHeight = 22;
// A date-and-time edit wider than this takes Up and Down as the day before and after.
inline constexpr int kDateStepMinWidth = 55;
inline constexpr int kDateStepTag = 99;

inline const QColor kFilterColor{0xFC, 0xFD, 0xC8};
inline const QColor kFailedFilterColor{0xFF, 0x80, 0x80};
// Column colours of the list: the sort mark, lookup and calculated columns.
inline const QColor kSortMarkColor{0xFF, 0xFF, 0xBB};
inline const QColor kLookupColumnColor{0xFF, 0xFF, 0x80};
inline const QColor kCalcColumnColor{0x80, 0xFF, 0xFF};

inline const QString kFilterHint = QStringLiteral("Aramak istediğiniz bilgiyi yazarak Enter a basınız. ");

// The widget of the strip named so (names compare without case); null without one.
QWidget *StripChild(const QWidget *strip, const QString &name);

// A filter edit on the strip; a child of the same name is freed first. Enabled edits take the
// filter colour and the hint, disabled ones the button face.
QLineEdit *MakeFilterEdit(QWidget *strip, const QString &name, int left, int width, bool enabled);
// The edit that stands in for a column whose set-up failed: disabled, red, one pixel further
// right and higher up than a working one.
QLineEdit *MakeFailedFilterEdit(QWidget *strip, const QString &name, int left, int width);
// The date picker "dtp" + name over the edit, in front of it, showing today.
QDateEdit *MakeDatePicker(QWidget *strip, QLineEdit *over, const QString &name);

// Lays the edits out along the grid's shown columns, as the column set-up placed them, less the
// grid's horizontal scroll. A picker follows its edit.
void LayoutFilterStrip(QWidget *strip, const core::grid::DBGrid *grid);
// Keeps the strip laid out whenever the grid's columns are resized, moved or scrolled.
void FollowGridColumns(QWidget *strip, core::grid::DBGrid *grid);

// Registers "OnCloseUp" of the date pickers with the event table: raised when the calendar closes.
void registerDatePickerEvents();

} // namespace stdforms::stdado
