#pragma once
// The mini games' scene types: drawing and tracing, the jump-and-run controls, the small puzzle rules and
// the photo album stand-in.
namespace OrbelSystem {
void RegisterMiniGameTypes();
}
