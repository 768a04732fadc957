#pragma once
// The text viewer of the text-report engine: the expanded lines on screen, read-only.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace core {

class TFCikti : public QDialog
{
    Q_OBJECT
public:
    explicit TFCikti(QWidget *parent = nullptr);

    void setLines(const QStringList &lines);
    QStringList lines() const;

    // Creates the viewer captioned with the template name, shows the lines modally, frees it.
    static void showLines(const QString &caption, const QStringList &lines);

    QPlainTextEdit *M;
};

} // namespace core
