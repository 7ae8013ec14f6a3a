#pragma once
// Registers the app shell's scene types: the library, the parents' area, the pause panel, the shell buttons.
namespace OrbelSystem {
void RegisterShellTypes();
}
