#pragma once
namespace host {
// Registers the UI toolkit's components (canvas, layout, image, text, widgets) for scene files. Idempotent.
void RegisterUiToolkitTypes();
}  // namespace host
