#pragma once
// The properties of what is selected in the designer, without widgets: the property grid lists
// them and hands typed values back; each change goes through the document's edits (a name
// through rename, so a duplicate is refused and the old name kept).
#include "reports/banddesigner/designdocument.h"

#include <QStringList>
#include <QVariant>

#include <functional>

namespace reports::design {

enum class PropKind {
    Text,           // one line
    MultiLine,      // the memo editor
    Number,
    Bool,
    Colour,         // "#rrggbb" or a colour name; "" for none
    Choice,         // one of `choices`
    EditableChoice, // one of `choices` or typed
    Picture,        // an image file chosen
};

struct Property {
    QString key;
    QString caption;
    PropKind kind = PropKind::Text;
    QVariant value;
    QStringList choices;
};

class PropertySet
{
public:
    // slotNames: the host's dataset slots, offered for data bands.
    PropertySet(DesignDocument &document, std::function<QStringList()> slotNames);

    // The node shown: the one selected object, else the selected band; "" for none or several.
    QString target() const;
    QList<Property> properties() const;
    // Refuses a value that does not fit ("Geçersiz sayı: ", "Geçersiz renk: ", unknown choice).
    void setValue(const QString &key, const QVariant &value);

private:
    DesignDocument &m_doc;
    std::function<QStringList()> m_slotNames;
};

} // namespace reports::design
