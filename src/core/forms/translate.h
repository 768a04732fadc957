#pragma once
// Translation of a form's own texts: component captions from LANGCAPT, main-menu captions from
// the files in Lng\, and the per-form hook. Messages are translated by Translate (messages.h).
#include "core/fsdm/messages.h"

#include <QString>

class QWidget;

// Sets the captions of the form's components from LANGCAPT: language "0" the Turkish CAPTION,
// n the column LANGn. Refuses when a listed component has no caption.
void ApplyLangCaptions(QWidget *form, const QString &language);
// Translates the items of the form's menu (menu bar or menu) from Lng\<code><form><menu>.Ln2 in
// the section of the current language, writing back the captions it does not find there.
void TranslateMenu(QWidget *form, const QString &menuName);
// The hook list and report forms call while the language is not Turkish; it has nothing to do.
void TranslateForm(QWidget *form);
