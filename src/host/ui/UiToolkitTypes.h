#pragma once
// Registers the UI toolkit's scene components (canvases, rect transforms, images, texts, layout, widgets)
// with the component type table. Safe to call more than once.
namespace host {
void RegisterUiToolkitTypes();
}
