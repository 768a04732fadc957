#pragma once
// Design mode under test: the framework on a file database (its CONFIG holds the system password),
// the password dialog answered by a modal runner, and the stand-in form "FMusteri": Panel3 holding
// the panel PanelB (with the edits E1 and E2) and Button1, the dataset tMusteri on MUSTERI with its
// source dsMusteri, and the designer VemkoDesigner on Panel3.
#include "../core/moduletest.h"

#include "core/dialogs/tfsifregir.h"
#include "core/formdesign/designdata.h"
#include "core/formdesign/moravindesigner.h"
#include "core/forms/formopen.h"
#include "formtools/designer/tedesigner.h"
#include "formtools/designer/tftoolform.h"
#include "formtools/formtoolsforms.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace designwin {

struct Station {
    Station()
    {
        formtools::registerFormToolsForms();
        core::SetModalRunner([this](QWidget *form) {
            auto *password = qobject_cast<TFSifreGir *>(form);
            if (!password)
                return onModal ? onModal(form) : 0;
            ++passwordAsks;
            password->ESifre->setText(QString());
            if (passwordRight)
                password->BtnPost->click();
            else
                password->BtnVazgec->click();
            return password->result();
        });
    }
    ~Station()
    {
        core::SetModalRunner({});
        delete FToolForm.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TMoravinDB &db() { return module.db(); }
    nvx::ScriptedDialogs &dialogs() { return *module.st.dialogs; }

    coretest::FileModule module;
    bool passwordRight = true; // no system password is set: an empty entry confirmed passes
    int passwordAsks = 0;
    std::function<int(QWidget *)> onModal; // other modal forms (the designer's dialogs)
};

struct Form {
    explicit Form(TMoravinDB *db, const QString &name = QStringLiteral("FMusteri"))
    {
        form = std::make_unique<QWidget>();
        form->setObjectName(name);
        form->resize(640, 480);
        Panel3 = named(new QFrame(form.get()), "Panel3");
        Panel3->setGeometry(0, 0, 600, 400);
        PanelB = named(new QFrame(Panel3), "PanelB");
        PanelB->setGeometry(300, 10, 250, 200);
        E1 = named(new QLineEdit(PanelB), "E1");
        E1->setGeometry(10, 10, 100, 21);
        E2 = named(new QLineEdit(PanelB), "E2");
        E2->setGeometry(10, 40, 100, 21);
        Button1 = named(new QPushButton(QStringLiteral("Tamam"), Panel3), "Button1");
        Button1->setGeometry(400, 300, 80, 25);
        tMusteri = named(new TADODataSet(form.get()), "tMusteri");
        tMusteri->setConnection(db);
        tMusteri->CommandText = QStringLiteral("SELECT * FROM MUSTERI");
        dsMusteri = named(new TDataSource(form.get(), tMusteri), "dsMusteri");
        designer = named(new TMoravinDesigner(form.get()), "VemkoDesigner");
        designer->InitScripter();
        designer->setConnection(db);
        designer->setRoot(Panel3);
    }
    ~Form()
    {
        // The tool window belongs to the application: it goes first, as closing the form would.
        if (designer)
            designer->CloseDesigner();
    }
    template <typename T>
    static T *named(T *o, const char *name)
    {
        o->setObjectName(QLatin1String(name));
        return o;
    }
    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        return form->findChild<T *>(name);
    }
    bool show()
    {
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
    // Design mode as the list form's design command starts it.
    TFToolForm *startDesign()
    {
        designer->StartDesign(true);
        return tool();
    }
    TFToolForm *tool() const
    {
        return FToolForm && FToolForm->designer() == designer ? FToolForm.data() : nullptr;
    }
    TEDesigner *formDesigner() const { return qobject_cast<TEDesigner *>(designer->FormDesigner()); }

    std::unique_ptr<QWidget> form;
    QFrame *Panel3;
    QFrame *PanelB;
    QLineEdit *E1;
    QLineEdit *E2;
    QPushButton *Button1;
    TADODataSet *tMusteri;
    TDataSource *dsMusteri;
    QPointer<TMoravinDesigner> designer;
};

// Mouse steps on a widget of the designed form, in its own coordinates.
inline void press(QWidget *w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::mousePress(w, Qt::LeftButton, mods, at);
}
inline void moveTo(QWidget *w, QPoint at)
{
    QTest::mouseMove(w, at);
}
inline void release(QWidget *w, QPoint at)
{
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
}
inline void click(QWidget *w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::mouseClick(w, Qt::LeftButton, mods, at);
}
// A drag from one point of the widget to another, in steps as a hand makes it. The widget may
// move under the mouse, so every step is placed by where the mouse is on the screen.
inline void drag(QWidget *w, QPoint from, QPoint to)
{
    const QPoint start = w->mapToGlobal(from);
    const QPoint end = w->mapToGlobal(to);
    press(w, from);
    moveTo(w, w->mapFromGlobal(start + (end - start) / 2));
    moveTo(w, w->mapFromGlobal(end));
    release(w, w->mapFromGlobal(end));
}

inline QStringList names(const QList<QWidget *> &controls)
{
    QStringList n;
    for (const QWidget *c : controls)
        n << c->objectName();
    return n;
}

} // namespace designwin
