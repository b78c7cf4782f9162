// A place in Config.xml: line and column as an author counts them (both from 1),
// and the reader's character offset, which orders places across reading passes.
#pragma once

#include <QtGlobal>

struct SourcePos
{
    qint64 nLine = 0;
    qint64 nColumn = 0;
    qint64 nOffset = 0;
};
