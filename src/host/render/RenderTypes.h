#pragma once
// Registers the scene components of rendering (cameras and scene renderers) with the component type table.
namespace host {
void RegisterRenderTypes();  // idempotent
}
