// SPDX-License-Identifier: BSD-3-Clause
// The icons of the tool bar's buttons. Icons follow the layout direction: in a
// right-to-left application the file is mirrored left to right (never upside down);
// otherwise it is loaded as it is. Each file is decoded once per direction and kept
// for as long as the tool bar lives, so that a rebuild or a language switch shows the
// same pixmap instead of decoding every file again, also when the icons exceed Qt's
// pixmap cache; an edited file is read again.
#pragma once

#include "RegularFile.h"

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace mtb {

// Width and height of the tool bar's icons.
inline constexpr int kToolIconSide = 42;

class IconStore
{
public:
    // By the mirrored-load rule: mirrored in a right-to-left application.
    QIcon mirrored(const QString& strPath);
    // The file as it is, whatever the layout direction.
    QIcon plain(const QString& strPath);

    // Forgets every pixmap of this store; Qt's pixmap cache may still hold some.
    void clear() { m_hashEntries.clear(); }
    int size() const { return int(m_hashEntries.size()); }

private:
    struct Entry
    {
        FileStamp stamp;
        QPixmap pixmap;
    };

    QPixmap pixmap(const QString& strPath, bool bMirrored);

    // By direction and path as given (the tool bar builds its paths one way).
    QHash<QString, Entry> m_hashEntries;
};

} // namespace mtb
