/*
 * Implements the dialogs service with Qt widget dialogs. Each dialog is built on the stack,
 * parented to the active window and run modally with exec(), using Turkish button texts. Empty
 * titles fall back to the application name. Message texts pass through messageBoxText, and file
 * filters through qtFileFilter. Both file dialogs share runFileDialog, which differs only in
 * accept mode, file mode and button label.
 */
#include "platform/qtdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace nvx {

namespace {

QWidget *parentWindow()
{
    // Null when no application window is active; the dialog then has no parent.
    return QApplication::activeWindow();
}

QString titleOr(const QString &title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

QMessageBox::Icon iconFor(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Info: return QMessageBox::Information;
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Question: return QMessageBox::Question;
    }
    // Reached only for a value outside the enum's listed kinds.
    return QMessageBox::NoIcon;
}

QString runFileDialog(QFileDialog::AcceptMode mode, const QString &title, const QString &dir,
                      const QString &filter)
{
    QFileDialog dlg(parentWindow(), titleOr(title), dir, qtFileFilter(filter));
    dlg.setAcceptMode(mode);
    // Opening needs an existing file; saving accepts any name.
    dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setLabelText(QFileDialog::Accept,
                     mode == QFileDialog::AcceptOpen ? QStringLiteral("Aç") : QStringLiteral("Kaydet"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("İptal"));
    // Cancelling, or accepting with nothing selected, gives an empty string.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

} // namespace

QString qtFileFilter(const QString &filter)
{
    // Without '|' the filter is taken as already in Qt form and returned unchanged.
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts pair up as label then patterns; an odd trailing part is dropped.
    // "Metin|*.txt;*.log|Hepsi|*.*" splits into 4 parts: i=0 gives "Metin (*.txt *.log)" and i=2
    // gives "Hepsi (*.*)". "A|*.a|B" loses "B".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // simplified() collapses the double blank that "*.txt; *.log" leaves after ';' becomes '
        // '.
        out.append(parts.at(i) + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

QString messageBoxText(const QString &text)
{
    // The lookahead matches only the blanks, not the mark; static, so the expression is compiled
    // once.
    static const QRegularExpression blanksBeforeMark(QStringLiteral(" +(?=[?!:;])"));
    QString out = text;
    QRegularExpressionMatchIterator it = blanksBeforeMark.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Each replacement has the same length as the match, so positions found in text stay valid
        // in out. For example, "Sil ?" becomes "Sil" + U+00A0 + "?".
        out.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), QChar(0x00A0)));
    }
    return out;
}

void QtDialogs::message(MsgKind kind, const QString &text, const QString &title)
{
    // NoButton, then one button added with its own label, so no standard-button text appears.
    QMessageBox box(iconFor(kind), titleOr(title), messageBoxText(text), QMessageBox::NoButton, parentWindow());
    box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
    box.exec();
}

Answer QtDialogs::ask(const QString &text, bool withCancel, const QString &title)
{
    return ask(text, withCancel, title, Answer::Yes, MsgKind::Question);
}

Answer QtDialogs::ask(const QString &text, bool withCancel, const QString &title, Answer defaultAnswer, MsgKind icon)
{
    QMessageBox box(iconFor(icon), titleOr(title), messageBoxText(text), QMessageBox::NoButton, parentWindow());
    QPushButton *yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
    QPushButton *cancel = withCancel ? box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole) : nullptr;
    // No picks no; Cancel picks cancel only when that button exists; anything else, including
    // Cancel without a cancel button, picks yes.
    QPushButton *preset = defaultAnswer == Answer::No ? no : (defaultAnswer == Answer::Cancel && cancel ? cancel : yes);
    box.setDefaultButton(preset);
    // Escape answers Cancel when there is a cancel button, else No.
    box.setEscapeButton(cancel ? cancel : no);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    // Without a cancel button, any close that is not yes counts as No.
    if (box.clickedButton() == no || !cancel)
        return Answer::No;
    return Answer::Cancel;
}

bool QtDialogs::inputText(const QString &title, const QString &prompt, QString &value, bool password)
{
    QInputDialog dlg(parentWindow());
    dlg.setWindowTitle(titleOr(title));
    dlg.setLabelText(prompt);
    dlg.setTextValue(value);
    dlg.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setOkButtonText(QStringLiteral("Tamam"));
    dlg.setCancelButtonText(QStringLiteral("İptal"));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    value = dlg.textValue();
    return true;
}

QString QtDialogs::openFileName(const QString &title, const QString &dir, const QString &filter)
{
    return runFileDialog(QFileDialog::AcceptOpen, title, dir, filter);
}

QString QtDialogs::saveFileName(const QString &title, const QString &dir, const QString &filter)
{
    return runFileDialog(QFileDialog::AcceptSave, title, dir, filter);
}

int QtDialogs::chooseItem(const QString &title, const QStringList &items, int current)
{
    if (items.isEmpty())
        return -1;
    QInputDialog dlg(parentWindow());
    dlg.setWindowTitle(titleOr(title));
    dlg.setComboBoxItems(items);
    dlg.setComboBoxEditable(false);
    // qBound keeps the preselected index inside the list; current 5 with 3 items selects item 2.
    // The empty list is handled above, so the upper bound is never below 0.
    dlg.setTextValue(items.value(qBound(0, current, int(items.size()) - 1)));
    dlg.setOkButtonText(QStringLiteral("Tamam"));
    dlg.setCancelButtonText(QStringLiteral("İptal"));
    if (dlg.exec() != QDialog::Accepted)
        return -1;
    // Found by text, so with duplicate items the first equal one's index is returned.
    return int(items.indexOf(dlg.textValue()));
}

} // namespace nvx
