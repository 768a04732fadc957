/*
 * Hands the form hooks a builder that rebuilds a form's user menu items.
 */
#include "core/usermenu/installusermenus.h"

#include "core/forms/formhooks.h"
#include "core/usermenu/usermenu.h"

namespace core {

void InstallUserMenus()
{
    formhooks::setBuildFormMenu([](QWidget *form) { ::BuildFormMenu(form); });
}

} // namespace core
