#pragma once
// Registers the sample story's scene components (idempotent).
namespace OrbelSystem {
void RegisterSampleTypes();
}
