// SPDX-License-Identifier: BSD-3-Clause
// Records that the host passes in its own memory; their layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

// Record of notification 0x180 (USSD state), little-endian. What the flags and the state
// mean is the USSD plug-in's; the toolbar reads each flag as "non-zero is true" and
// acts on them as follows (MainToolBar::RefeshUssdTooItem).
struct UssdStateRecord
{
    // USSD busy. Without the third flag, a set first flag disables the USSD button when
    // only one of "43035" and "43047" is configured; with it, first and second flag both
    // set disable the buttons the state names.
    uint8_t bFlag1;
    // With the third flag: the mode a lone USSD button starts (set: 1, clear: 0).
    uint8_t bFlag2;
    // Unused; any value.
    uint16_t nPadding;
    // With the third flag, compared unsigned: 0-1 the first button, 2-3 the second,
    // 4-5 both; 6 enables the first, 7 both; any other value changes nothing more.
    uint32_t nUssdState;
    // Set: a full report; both buttons are enabled first, then the state applies.
    // Clear: only a busy first flag acts.
    uint8_t bFlag3;
    // Unused; the host may leave anything there.
    uint8_t nTail[3];
};

static_assert(sizeof(UssdStateRecord) == 12, "UssdStateRecord is 12 bytes");
static_assert(offsetof(UssdStateRecord, bFlag1) == 0, "first flag at 0");
static_assert(offsetof(UssdStateRecord, bFlag2) == 1, "second flag at 1");
static_assert(offsetof(UssdStateRecord, nUssdState) == 4, "state at 4");
static_assert(offsetof(UssdStateRecord, bFlag3) == 8, "third flag at 8");
