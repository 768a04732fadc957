/*
 * Resolves script names for a form: Self or the form's name, in any case, gives the form; other
 * names go to its named children.
 */
#include "core/script/tescripter.h"

#include "core/script/hostmembers.h"

TEScripter::TEScripter(QWidget *form)
    : script::Engine(form)
    , m_form(form)
{
}

QObject *TEScripter::findHostName(const QString &name) const
{
    if (!m_form)
        return nullptr;
    if (name.compare(QLatin1String("Self"), Qt::CaseInsensitive) == 0
        || name.compare(m_form->objectName(), Qt::CaseInsensitive) == 0)
        return m_form;
    return script::findNamedChild(m_form, name);
}
