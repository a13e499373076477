#pragma once
// Registers the dialog templates of the interface, each under its dialog's type name.

namespace Vexlo {

/// The notice and the home screen templates; safe to call more than once.
void RegisterDialogTemplates();

}  // namespace Vexlo
