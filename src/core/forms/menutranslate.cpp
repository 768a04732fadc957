// Main-menu captions from the menu caption files in Lng\.
#include "core/forms/translate.h"

#include "core/fsdm/globals.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text/ini.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

// Levels count from 1 for the menu's own actions, and submenus below the fourth level are not
// visited.
constexpr int kMaxLevel = 4;

QString itemName(const QAction *item)
{
    // A submenu item without a name of its own is keyed by its menu's object name.
    if (!item->objectName().isEmpty() || !item->menu())
        return item->objectName();
    return item->menu()->objectName();
}

// "Menu " on the first level, then as many dots as the level: "..Menu ", "...Menu ", "....Menu ".
QString levelPrefix(int level)
{
    return QString(level == 1 ? 0 : level, QLatin1Char('.')) + QStringLiteral("Menu ");
}

void translateItems(nvx::IniFile &ini, const QList<QAction *> &items, int level)
{
    for (QAction *item : items) {
        if (item->isSeparator())
            continue;
        const QString name = itemName(item);
        if (!name.isEmpty()) {
            // For example, a third-level item named mSave is looked up as "...Menu mSave" in the
            // current language's section.
            const QString key = levelPrefix(level) + name;
            const QString caption = ini.readString(LanguageName, key);
            if (!caption.isEmpty())
                item->setText(caption);
            else if (!ini.writeString(LanguageName, key, item->text())) // collected for the translator
                nvx::refuse(QStringLiteral("Dosyaya yazılamıyor: ") + ini.path());
        }
        // Unnamed items are still descended into, so their submenus are translated.
        if (level < kMaxLevel && item->menu())
            translateItems(ini, item->menu()->actions(), level + 1);
    }
}

} // namespace

void TranslateMenu(QWidget *form, const QString &menuName)
{
    // A null form, or no child widget of that name, returns without touching any file.
    auto *menu = form ? form->findChild<QWidget *>(menuName) : nullptr;
    if (!menu)
        return;
    nvx::ensureDir(nvx::programPath(QStringLiteral("Lng")));
    // Program code, form name and menu name are joined without separators to make the file name.
    nvx::IniFile ini(nvx::programPath(QStringLiteral("Lng\\") + ProgramCode + form->objectName() + menuName
                                      + QStringLiteral(".Ln2")));
    translateItems(ini, menu->actions(), 1);
}
