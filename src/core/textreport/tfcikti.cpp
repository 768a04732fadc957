/*
 * Shows expanded report lines in a read-only, non-wrapping plain-text dialog using the system
 * fixed-pitch font at 9 points. The static showLines builds one on the stack, fills it and runs it
 * modally until it is closed.
 */
#include "core/textreport/tfcikti.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace core {

TFCikti::TFCikti(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FCikti"));
    setWindowTitle(QStringLiteral("Rapor Çiktisi"));
    M = new QPlainTextEdit(this);
    M->setObjectName(QStringLiteral("M"));
    M->setReadOnly(true);
    // Columns of a text report only line up in a fixed-pitch font without wrapping.
    M->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    M->setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(M);
    resize(900, 650);
}

void TFCikti::setLines(const QStringList &lines)
{
    M->setPlainText(lines.join(u'\n'));
}

QStringList TFCikti::lines() const
{
    // Splitting the joined text on newlines gives back the lines that were set, except that an
    // empty list comes back as one empty line.
    return M->toPlainText().split(u'\n');
}

void TFCikti::showLines(const QString &caption, const QStringList &lines)
{
    TFCikti form;
    form.setWindowTitle(caption);
    form.setLines(lines);
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    form.exec();
}

} // namespace core
