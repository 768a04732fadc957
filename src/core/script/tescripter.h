#pragma once
// The form scripter: an engine whose scripts see the form's components by name, and the form
// itself by its name and as Self.
#include "core/script/engine.h"

#include <QPointer>
#include <QWidget>

class TEScripter : public script::Engine
{
    Q_OBJECT

public:
    // Owned by the form.
    explicit TEScripter(QWidget *form);
    QWidget *form() const { return m_form; }

protected:
    QObject *findHostName(const QString &name) const override;

private:
    QPointer<QWidget> m_form;
};
