// SPDX-License-Identifier: BSD-3-Clause
// The names a misspelt one may have meant, for findings that say "did you mean".
#pragma once

#include <QString>
#include <QStringList>

// The distance of two names in single-character edits, a swap of neighbours counting
// as one.
int editDistance(const QString& a, const QString& b);
// The names of listKnown closest to strName, when it is near enough to be a slip.
QStringList closestNames(const QString& strName, const QStringList& listKnown);
// "; did you mean ...?" with the closest names, or nothing when none is close.
QString didYouMean(const QString& strName, const QStringList& listKnown);
