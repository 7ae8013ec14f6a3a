#pragma once
// The one start of the system, for the app, its end-to-end tests and the benchmarks that need a game:
// registers every folder's types for scene files and installs every folder's side of the core
// (core/Neighbours.h). Call it once before the first scene opens; calling it again changes nothing.
namespace OrbelSystem {

void StartOrbelSystem();

}  // namespace OrbelSystem
