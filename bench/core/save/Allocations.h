#pragma once
// Heap allocations made by this benchmark program so far (operator new is replaced to count them).
long AllocationCount();
