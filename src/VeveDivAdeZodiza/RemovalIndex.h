// SPDX-License-Identifier: BSD-3-Clause
// The removals of an operator section: "rem" takes the first live record of its id,
// as the list stands at that moment. Erasing each at once moves every record behind
// it, quadratic in a section with many removals; instead a removal marks its record
// and the marked ones go in one pass when the section ends, which leaves the same list
// in the same order.
#pragma once

#include <QString>
#include <QVector>

#include <cstddef>
#include <utility>
#include <vector>

namespace mtb {

// Records are anything with a QString strResId. The live records of an id are always
// the last ones appended, so a chain of positions per id finds the first one at once.
template <typename Record> class RemovalIndex
{
public:
    // Marks the first live record of the id among the list's records, the ones
    // appended since the last call included. Returns its position, or -1 when none.
    int markFirst(const QVector<Record>& list, const QString& strResId)
    {
        if (m_listNext.empty()) {
            reserve(std::size_t(list.size()));
        }
        for (int nPos = int(m_listNext.size()); nPos < int(list.size()); ++nPos) {
            chainRecord(list, nPos);
        }
        const int nChain = findChain(list, strResId, hashOf(strResId));
        if (nChain < 0 || m_listChains[std::size_t(nChain)].nFirst < 0) {
            return -1;
        }
        Chain& chain = m_listChains[std::size_t(nChain)];
        const int nMarked = chain.nFirst;
        m_listRemoved[std::size_t(nMarked)] = true;
        chain.nFirst = m_listNext[std::size_t(nMarked)];
        return nMarked;
    }

    // Takes the marked records out, keeping the order of the others.
    void compact(QVector<Record>& list) const
    {
        int nKept = 0;
        for (int i = 0; i < int(list.size()); ++i) {
            if (std::size_t(i) < m_listRemoved.size() && m_listRemoved[std::size_t(i)]) {
                continue;
            }
            if (nKept != i) {
                list[nKept] = std::move(list[i]);
            }
            ++nKept;
        }
        list.erase(list.begin() + nKept, list.end());
    }

private:
    // First live and last chained position of an id; nFirst is -1 once none is live.
    // The record at nLast carries the id.
    struct Chain
    {
        int nFirst;
        int nLast;
        std::size_t nHash;
    };

    // Null and empty ids are one id, as QString compares them.
    static std::size_t hashOf(const QString& strId)
    {
        return std::size_t(qHash(QStringView(strId)));
    }

    void reserve(std::size_t nRecords)
    {
        m_listNext.reserve(nRecords);
        m_listRemoved.reserve(nRecords);
        m_listChains.reserve(nRecords);
        std::size_t nSlots = 16;
        while (nSlots < nRecords * 2) {
            nSlots *= 2;
        }
        m_listSlots.assign(nSlots, -1);
    }

    void chainRecord(const QVector<Record>& list, int nPos)
    {
        m_listNext.push_back(-1);
        m_listRemoved.push_back(false);
        const QString& strId = list.at(nPos).strResId;
        const std::size_t nHash = hashOf(strId);
        const int nChain = findChain(list, strId, nHash);
        if (nChain >= 0) {
            Chain& chain = m_listChains[std::size_t(nChain)];
            if (chain.nFirst < 0) {
                chain.nFirst = nPos;
            } else {
                m_listNext[std::size_t(chain.nLast)] = nPos;
            }
            chain.nLast = nPos;
            return;
        }
        if ((m_listChains.size() + 1) * 2 > m_listSlots.size()) {
            grow();
        }
        m_listChains.push_back(Chain{nPos, nPos, nHash});
        m_listSlots[freeSlot(nHash)] = int(m_listChains.size() - 1);
    }

    // Open addressing with linear probing: one flat table instead of a node per id.
    int findChain(const QVector<Record>& list, const QString& strId, std::size_t nHash) const
    {
        if (m_listSlots.empty()) {
            return -1;
        }
        const std::size_t nMask = m_listSlots.size() - 1;
        for (std::size_t nSlot = nHash & nMask;; nSlot = (nSlot + 1) & nMask) {
            const int nChain = m_listSlots[nSlot];
            if (nChain < 0) {
                return -1;
            }
            const Chain& chain = m_listChains[std::size_t(nChain)];
            if (chain.nHash == nHash && list.at(chain.nLast).strResId == strId) {
                return nChain;
            }
        }
    }

    std::size_t freeSlot(std::size_t nHash) const
    {
        const std::size_t nMask = m_listSlots.size() - 1;
        std::size_t nSlot = nHash & nMask;
        while (m_listSlots[nSlot] >= 0) {
            nSlot = (nSlot + 1) & nMask;
        }
        return nSlot;
    }

    void grow()
    {
        m_listSlots.assign(m_listSlots.size() * 2, -1);
        for (std::size_t i = 0; i < m_listChains.size(); ++i) {
            m_listSlots[freeSlot(m_listChains[i].nHash)] = int(i);
        }
    }

    std::vector<Chain> m_listChains;
    // Chain of each slot, -1 for a free one; a power of two at most half full.
    std::vector<int> m_listSlots;
    // Per position of the list: the next position of the same id, and the mark.
    std::vector<int> m_listNext;
    std::vector<bool> m_listRemoved;
};

} // namespace mtb
