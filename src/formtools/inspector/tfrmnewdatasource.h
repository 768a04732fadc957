#pragma once
// TfrmNewDataSource ("<Yeni Veri Kaynağı>"): the statement of a new data source, with a preview
// of what it reads. "Çalıştır" opens it on the framework connection and shows it in the grid; a
// statement that fails says so and the dialog stays. "Tamam" ends with 1, "İptal" with 2.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace core {
class DataSource;
namespace grid {
class GridView;
}
} // namespace core

class TfrmNewDataSource : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNewDataSource(QWidget *parent = nullptr);

    QPlainTextEdit *cxMemo1 = nullptr;
    QWidget *cxGrid1 = nullptr;
    core::grid::GridView *Grid = nullptr;
    core::DataSource *DataSource1 = nullptr;
    QPushButton *cxButton1 = nullptr; // "Çalıştır"
    QPushButton *cxButton2 = nullptr; // "Tamam"
    QPushButton *cxButton3 = nullptr; // "İptal"

    QString sql() const;
    // The preview: the statement's rows in Grid, its columns made again from the fields. The
    // rows shown before stay when the statement fails.
    void cxButton1Click();
};
