#pragma once
// TFFieldList ("Alan Listesi"): the stay-on-top window of design mode that lists every data
// source of the designed form with its fields. A field dragged onto the designer's root becomes a
// data-aware editor bound to it, of the class its type asks for, with a caption label when
// "Başlıkları Oluştur" is on; with Ctrl held at the press, "Kontrol Özellikleri" lets the user
// choose the class and the caption. While it is open, drops on the root come to it.
#include "core/db/dbtypes.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QMimeData;
class TEDesigner;
class TMoravinDesigner;

namespace core {
class Field;
}

namespace formtools {
class FieldNavBar;
}

class TFFieldList : public QWidget
{
    Q_OBJECT
public:
    // Owned by the application; the designer and the form come from the tool window.
    TFFieldList(TMoravinDesigner *designer, QWidget *form);
    ~TFFieldList() override;

    // --- components ---
    QLineEdit *txtSearch = nullptr;
    formtools::FieldNavBar *NBar = nullptr;
    QCheckBox *chkBaslik = nullptr; // "Başlıkları Oluştur"

    TMoravinDesigner *designer() const;
    QWidget *designedForm() const;
    TEDesigner *formDesigner() const;
    // The container drops land on: the designer's root.
    QWidget *root() const;

    // The editor class a field of that type gets.
    static QString editorClassFor(core::FieldKind kind);

    // --- handlers ---
    void FormShow();
    void FormClose();
    void FillFieldGroups();
    void txtSearchPropertiesEditValueChanged();
    void NBarMouseDown(Qt::KeyboardModifiers modifiers);
    // Accepted while the form is designed and the drag is a field of this list.
    bool RootDragOver(const QMimeData *data) const;
    // The editor (and caption) of the dragged field at the point of the root.
    void RootDragDrop(const QMimeData *data, const QPoint &at);
    // A label of the field's display label whose right edge is at the point.
    QWidget *AddFieldCaption(const core::Field &field, QWidget *target, const QPoint &at);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dropField(const QString &group, const QString &item, const QPoint &at);
    void restoreRoot();

    QPointer<TMoravinDesigner> m_designer;
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_hookedRoot;
    bool m_rootAcceptedDrops = false;
    Qt::KeyboardModifiers m_shift;
};

// Opens the field list of the component's form into FFieldList.
QWidget *OpenFieldListWindow(TMoravinDesigner &designer);

// The open field list; null while none is.
extern QPointer<TFFieldList> FFieldList;
