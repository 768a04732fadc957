#pragma once
// The report under design and the few named edits that change it: insert, delete, place (move,
// size, into another band), bands, names, properties, variables, page setup and paste. Each edit
// keeps a snapshot of the report before it, so "Geri Al" and "Yinele" undo and redo any of them;
// the canvas, the property grid, the lists and saving all see the same edits. Objects are found
// by name, since a snapshot brought back replaces them.
#include "reports/banddesigner/designnames.h"
#include "reports/engine/reportmodel.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QStringList>

#include <functional>

namespace reports::design {

// Where an object goes: its band and its rectangle in that band.
struct Placement {
    QString object;
    QString band;
    QRectF rect;
};

// A new report as the designer makes it: one page of the paper and margins given.
struct PageSettings {
    QString paper = QStringLiteral("A4");
    double widthMm = 210; // portrait size
    double heightMm = 297;
    bool landscape = false;
    QMarginsF marginsMm{10, 10, 10, 10};

    // Takes a paper the engine knows by name with its portrait size; false, and nothing
    // changed, for any other name.
    bool setPaper(const QString &name);
    static PageSettings of(const ReportPage &page);
    void applyTo(ReportPage &page) const;
};

// Snapshots kept for "Geri Al".
constexpr int kUndoSteps = 100;

class DesignDocument : public QObject
{
    Q_OBJECT
public:
    static constexpr double kGrid = 4;

    explicit DesignDocument(Report &report, QObject *parent = nullptr);

    Report &report() { return m_report; }
    const Report &report() const { return m_report; }
    // The page on screen.
    ReportPage *page() const;
    int pageIndex() const { return m_page; }
    void setPageIndex(int index);

    Band *band(const QString &name) const;
    ReportObject *object(const QString &name) const;
    Band *bandOf(const QString &objectName) const;

    // "Izgaraya Hizala": positions and sizes fall on the 4 px grid.
    bool snapToGrid = true;
    double snap(double v) const;
    QPointF snap(const QPointF &p) const { return QPointF(snap(p.x()), snap(p.y())); }

    // Selection: objects, or one band.
    QStringList selection() const { return m_selection; }
    QString selectedBand() const { return m_selectedBand; }
    void select(const QStringList &objects);
    void selectBand(const QString &band);
    void toggle(const QString &object);
    void selectAll();

    // ---- the named edits ----
    ReportObject *insertObject(ObjectKind kind, const QString &band, const QPointF &at);
    // A memo showing the field, as wide as given.
    Memo *insertField(const QString &band, const QPointF &at, const QString &slot, const QString &field, double width);
    Band *insertBand(BandKind kind, const QString &slot, const QString &condition);
    void deleteSelection();
    void place(const QList<Placement> &placements);
    void setBandHeight(const QString &band, double height);
    void rename(const QString &oldName, const QString &newName);
    // Any other property: the change runs on the report after the snapshot is taken.
    void change(const std::function<void(Report &)> &apply);
    void setVariable(const QString &name, const QString &value);
    void renameVariable(const QString &oldName, const QString &newName);
    void removeVariable(const QString &name);
    void setPageSettings(const PageSettings &settings);
    PageSettings pageSettings() const;
    void copy();
    void cut();
    void paste();
    bool canPaste() const;

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    void undo();
    void redo();

    // A report loaded or made anew: nothing to undo, nothing changed.
    void reset();
    // A new report of the same engine: one page as the settings say.
    void makeNew(const PageSettings &settings);
    bool isModified() const;
    void markSaved();
    // Back to the report as it was last loaded or saved.
    void revertToSaved();

signals:
    void changed();
    void selectionChanged();

private:
    struct Snapshot {
        QByteArray xml;
        QStringList selection;
        QString band;
        int page = 0;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot &s);
    // Takes the snapshot, runs the edit, and tells the views; a refusal leaves the report as it was.
    void edit(const std::function<void()> &apply);
    Band *targetBand() const;

    Report &m_report;
    int m_page = 0;
    QStringList m_selection;
    QString m_selectedBand;
    QList<Snapshot> m_undo;
    QList<Snapshot> m_redo;
    // While changed since loading or saving: the report as it was then.
    QByteArray m_saved;
    bool m_dirty = false;
};

// A copy of the object with its name and properties.
std::unique_ptr<ReportObject> cloneObject(const ReportObject &object);

} // namespace reports::design
