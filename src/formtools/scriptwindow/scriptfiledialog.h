#pragma once
// OpenDialog1 and SaveDialog1 of the script window: a filter and a default extension around the
// dialogs service's file choice.
#include <QObject>

namespace formtools {

class ScriptFileDialog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Filter MEMBER filter)
    Q_PROPERTY(QString DefaultExt MEMBER defaultExt)
public:
    enum class Kind { Open, Save };
    ScriptFileDialog(Kind kind, const QString &name, QObject *parent);

    QString filter = QStringLiteral("Pascal script files (*.psc)|*.psc|All files (*.*)|*.*");
    QString defaultExt = QStringLiteral(".psc");

    // The chosen path; empty when cancelled. A name typed without an extension gets the default one.
    QString execute(const QString &dir) const;

private:
    Kind m_kind;
};

} // namespace formtools
