// SPDX-License-Identifier: BSD-3-Clause
// Opening the files the toolbar reads (configuration, logo, icons) without ever
// blocking: a FIFO or a device at such a path would hold the GUI thread until a
// writer comes, so only regular files are opened.
#pragma once

#include <QFile>
#include <QString>

namespace mtb {

enum class FileOpen {
    Opened,
    Missing,    // nothing at the path (a dangling link included)
    NotRegular, // a FIFO, device or socket: never opened
    Failed      // a folder, no permission, or another error of open()
};

// When and how large a file was last written, to tell an edited file from the same one.
struct FileStamp
{
    qint64 nModifiedNs = 0;
    qint64 nSize = 0;

    bool operator==(const FileStamp& other) const
    {
        return nModifiedNs == other.nModifiedNs && nSize == other.nSize;
    }
};

// What the path names, without opening it; the stamp is filled for a regular file.
FileOpen regularFileStatus(const QString& strPath, FileStamp* pStamp = nullptr);

// Opens strPath read-only and byte for byte (no text-mode translation) when it names
// a regular file, after links; the check is repeated on the opened descriptor, so a
// file swapped in between is caught too.
FileOpen openRegularFile(QFile& file, const QString& strPath);

// The same for a path that regularFileStatus has just found regular: the check is made
// on the opened descriptor only.
FileOpen openFoundRegularFile(QFile& file, const QString& strPath);

} // namespace mtb
