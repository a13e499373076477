#pragma once
// Registers the dialog templates of the interface, each under its dialog's type name. Every other
// subsystem registers its own dialogs from its own start-up function; the boot calls them all
// (RegisterDialogsOfEverySubsystem in app/GameScenes.h).

namespace Vexlo {

/// The notice, home screen, result, ad, speed-up, rate and settings templates; safe to call more than once.
void RegisterDialogTemplates();

}  // namespace Vexlo
