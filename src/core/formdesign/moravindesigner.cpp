#include "core/formdesign/moravindesigner.h"

#include "core/formdesign/designclasses.h"
#include "core/formdesign/designproperties.h"

#include <QWidget>

#include <memory>

namespace {

// Whose names a component's name must differ from: a control of the form belongs to the form
// (whatever panel holds it), anything else to its parent.
QObject *ownerOf(const TMoravinDesigner &designer, QObject *component)
{
    QWidget *form = designer.ownerForm();
    auto *w = qobject_cast<QWidget *>(component);
    if (form && w && form->isAncestorOf(w))
        return form;
    return component->parent();
}

} // namespace

TMoravinDesigner::TMoravinDesigner(QObject *owner)
    : QObject(owner)
{
}

// The lists made for lookups go with the designer, which the form frees before the editors the
// rows made: the editors let go of them first. (The form's children cannot be searched here, it
// may be freeing them.)
TMoravinDesigner::~TMoravinDesigner()
{
    for (const QPointer<QObject> &editor : std::as_const(m_listUsers))
        if (editor)
            core::setDesignProperty(editor, QStringLiteral("Properties.ListSource"), QVariant::fromValue<QObject *>(nullptr));
}

void TMoravinDesigner::noteListUser(QObject *editor)
{
    m_listUsers << editor;
}

QWidget *TMoravinDesigner::ownerForm() const
{
    return qobject_cast<QWidget *>(parent());
}

void TMoravinDesigner::InitScripter()
{
    if (m_scripter)
        return;
    if (QWidget *form = ownerForm()) {
        m_scripter = new TEScripter(form);
        m_scripter->setSource(QString());
    }
    // A text not run yet gives way: every text gets an engine of its own.
    delete m_plainScripter.data();
    m_plainScripter = new script::Engine(this);
}

void TMoravinDesigner::RunScriptText(const QString &text)
{
    if (!m_plainScripter)
        InitScripter();
    if (!m_plainScripter)
        m_plainScripter = new script::Engine(this);
    // Taken out first, so a text that runs another one meanwhile gets a fresh engine.
    std::unique_ptr<script::Engine> engine(m_plainScripter.data());
    m_plainScripter = nullptr;
    engine->setSource(text);
    engine->execute();
}

bool TMoravinDesigner::MakeUniqueName(QObject *component)
{
    if (!component)
        return false;
    return core::GiveUniqueName(component, ownerOf(*this, component));
}
