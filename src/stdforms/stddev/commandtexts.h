#pragma once
// The texts the language and label commands of a list form make, as pure functions: the language
// table's rows and the label captions kept in ETIKETLER (the rights and history texts both bases
// use are in stdforms/common/rightsrow.h).
#include <QString>

namespace stdforms {

// One LANGCAPT row of a captioned component.
QString LangCaptInsert(const QString &formName, const QString &component, const QString &caption);

// ETIKETLER after a label got a new caption: the label's old text is removed up to its ";" (the
// ";" stays, and the removal ends at the 1000th character) and "name=caption;" is appended. Only a
// whole entry of that name counts: "Label3=" inside "cxLabel3=" is another label's.
QString RenamedLabelCaptions(const QString &etiketler, const QString &name, const QString &caption);

} // namespace stdforms
