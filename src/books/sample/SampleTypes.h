#pragma once
// Registers the sample story's scene components and installs its scene side (idempotent).
namespace OrbelSystem {
void RegisterSampleTypes();
}
