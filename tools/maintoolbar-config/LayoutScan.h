// A plain pass over the whole of Config.xml that finds what the reader never takes:
// common elements after the first <customize> start tag, sections that another
// element with the customisation name shadows, and errors past the end of reading.
#pragma once

#include "Diagnostic.h"

#include <QList>
#include <QString>

class QIODevice;
struct WalkResult;

QList<Diagnostic> scanLayout(QIODevice* pDevice, const QString& strCustomizeName,
                             const WalkResult& walk);
