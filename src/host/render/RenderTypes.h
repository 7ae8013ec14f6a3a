#pragma once
// Registers the scene components of rendering and the UI visuals with the component type table.
namespace host {
void RegisterRenderTypes();  // idempotent
}
