#pragma once
// Installs the user menus into the list forms' hook (core/forms/formhooks.h: BuildFormMenu).
namespace core {

void InstallUserMenus();

} // namespace core
