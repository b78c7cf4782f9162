// Records that the host passes in its own memory; their layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

// Record of notification 0x180 (USSD state), little-endian.
struct UssdStateRecord
{
    uint8_t bFlag1;
    uint8_t bFlag2;
    uint16_t nPadding;
    uint32_t nUssdState;
    uint8_t bFlag3;
    uint8_t nTail[3];
};

static_assert(sizeof(UssdStateRecord) == 12, "UssdStateRecord is 12 bytes");
static_assert(offsetof(UssdStateRecord, bFlag1) == 0, "first flag at 0");
static_assert(offsetof(UssdStateRecord, bFlag2) == 1, "second flag at 1");
static_assert(offsetof(UssdStateRecord, nUssdState) == 4, "state at 4");
static_assert(offsetof(UssdStateRecord, bFlag3) == 8, "third flag at 8");
