#pragma once
// The form "FMusteri" of the stored-form tests: Panel3 holding the panel PanelB (with the edits
// E1 and E2) and Button1, the dataset tMusteri on MUSTERI with its source dsMusteri, and the
// designer VemkoDesigner on the framework connection of a file database.
#include "moduletest.h"

#include "core/formdesign/designdata.h"
#include "core/formdesign/moravindesigner.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace storedformtest {

struct Form {
    explicit Form(TMoravinDB *db, const QString &name = QStringLiteral("FMusteri"))
    {
        form = std::make_unique<QWidget>();
        form->setObjectName(name);
        form->resize(640, 480);
        Panel3 = named(new QFrame(form.get()), "Panel3");
        Panel3->setGeometry(0, 0, 600, 400);
        PanelB = named(new QFrame(Panel3), "PanelB");
        PanelB->setGeometry(10, 10, 300, 200);
        E1 = named(new QLineEdit(PanelB), "E1");
        E2 = named(new QLineEdit(PanelB), "E2");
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
    template <typename T>
    static T *named(T *o, const char *name)
    {
        o->setObjectName(QLatin1String(name));
        return o;
    }
    template <typename T = QObject>
    T *find(const QString &name) const
    {
        return form->findChild<T *>(name);
    }

    std::unique_ptr<QWidget> form;
    QFrame *Panel3;
    QFrame *PanelB;
    QLineEdit *E1;
    QLineEdit *E2;
    QPushButton *Button1;
    TADODataSet *tMusteri;
    TDataSource *dsMusteri;
    TMoravinDesigner *designer;
};

// A FORMDETAY row of FMusteri from column values.
inline void storeRow(TMoravinDB &db, const QVariantMap &columns, const QString &form = QStringLiteral("FMusteri"))
{
    QStringList names{QStringLiteral("FORMADI")};
    QStringList marks{QStringLiteral("?")};
    QVariantList values{form};
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    db.ExecSQL(QStringLiteral("INSERT INTO FORMDETAY (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               values);
}

// A control's row: class, name, parent, geometry, visibility and tab order.
inline QVariantMap controlRow(const QString &cls, const QString &name, const QString &parent, const QRect &r,
                              bool visible = true, int order = 0)
{
    return {{QStringLiteral("CLASSNAME"), cls}, {QStringLiteral("OBJEADI"), name}, {QStringLiteral("PARENT"), parent},
            {QStringLiteral("SOL"), r.x()},     {QStringLiteral("UST"), r.y()},      {QStringLiteral("GENISLIK"), r.width()},
            {QStringLiteral("YUKSEKLIK"), r.height()}, {QStringLiteral("GORUNUR"), visible}, {QStringLiteral("SIRALAMA"), order}};
}

} // namespace storedformtest
