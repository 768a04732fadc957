#pragma once
// Installs what the list forms reach through core/forms/formhooks.h from this room: attaching the
// form's designer (scripter, connection, root, the framework's script vocabulary, the stored
// design and script), running the standard routines of the form's script and starting design mode.
namespace core {

void InstallFormDesignHooks();

} // namespace core
