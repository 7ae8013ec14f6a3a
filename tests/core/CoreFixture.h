#pragma once
// Starts and ends every test with empty registries, tables and seams.
#include <gtest/gtest.h>

#include <memory>

#include "core/CoreStatics.h"
#include "core/EntityContent.h"

struct CoreFixture : ::testing::Test {
    void SetUp() override { OrbelSystem::CoreStatics::ResetAll(); }
    void TearDown() override { OrbelSystem::CoreStatics::ResetAll(); }

    // A registered record.
    static std::shared_ptr<OrbelSystem::EntityContent> Entity(const char* name) {
        auto record = std::make_shared<OrbelSystem::EntityContent>(name);
        record->Register();
        return record;
    }
};
