// SPDX-License-Identifier: BSD-3-Clause
// A place in Config.xml, as the reader reports it: line and column as an author counts
// them (both from 1), and the reader's character offset, which orders places across
// reading passes.
#pragma once

#include <ConfigReadObserver.h>

using SourcePos = ConfigSourcePos;
