#pragma once
// Registers every scene component type of the host layer for scene files (idempotent).
namespace host {
void RegisterHostTypes();
}
