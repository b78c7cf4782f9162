// SPDX-License-Identifier: BSD-3-Clause
#include "NameSuggestions.h"

#include "Diagnostic.h"

#include <algorithm>
#include <vector>

// Fills a table in which d[i][j] is the distance between the first i characters of a and the first
// j of b, and returns the corner that covers both names whole. The comparison is case-sensitive,
// so closestNames lowers both names first.
int editDistance(const QString& a, const QString& b)
{
    const int n = int(a.size());
    const int m = int(b.size());
    std::vector<std::vector<int>> d(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1)));
    // Against an empty name each character costs one edit, which fills the first column and,
    // below, the first row. With both names empty the result is d[0][0], 0.
    for (int i = 0; i <= n; ++i) {
        d[std::size_t(i)][0] = i;
    }
    for (int j = 0; j <= m; ++j) {
        d[0][std::size_t(j)] = j;
    }
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= m; ++j) {
            const auto ui = std::size_t(i);
            const auto uj = std::size_t(j);
            const int nCost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            int nBest = std::min({d[ui - 1][uj] + 1, d[ui][uj - 1] + 1, d[ui - 1][uj - 1] + nCost});
            // The last two characters are each other's mirror: the swap costs 1 on top of the
            // prefixes before both. "ab" to "ba" gives 1 here, where two substitutions would give
            // 2.
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1)) {
                nBest = std::min(nBest, d[ui - 2][uj - 2] + 1);
            }
            d[ui][uj] = nBest;
        }
    }
    return d[std::size_t(n)][std::size_t(m)];
}

QStringList closestNames(const QString& strName, const QStringList& listKnown)
{
    // A slip of about one key in three; case counts as no slip at all.
    const int nLimit = std::max(1, int(strName.size()) / 3);
    int nBest = nLimit + 1;
    QStringList listBest;
    for (const QString& strKnown : listKnown) {
        const int nDistance = editDistance(strName.toLower(), strKnown.toLower());
        // A strictly nearer name starts the list afresh, so only ties share it; they keep the
        // order of listKnown, and a name listed twice is kept once.
        if (nDistance < nBest) {
            nBest = nDistance;
            listBest = QStringList{strKnown};
        } else if (nDistance == nBest && !listBest.contains(strKnown)) {
            listBest.append(strKnown);
        }
    }
    return listBest;
}

// The text starts with a semicolon so that it can be appended to a finding's sentence; an empty
// result appends nothing. Ties are joined with "or".
QString didYouMean(const QString& strName, const QStringList& listKnown)
{
    const QStringList listClosest = closestNames(strName, listKnown);
    if (listClosest.isEmpty()) {
        return QString();
    }
    QStringList listQuoted;
    for (const QString& str : listClosest) {
        listQuoted.append(quoted(str));
    }
    return QStringLiteral("; did you mean %1?").arg(listQuoted.join(QStringLiteral(" or ")));
}
