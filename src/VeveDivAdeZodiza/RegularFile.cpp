// SPDX-License-Identifier: BSD-3-Clause
#include "RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mtb {

namespace {

FileOpen statusOf(const struct stat& info)
{
    if (S_ISREG(info.st_mode)) {
        return FileOpen::Opened;
    }
    // A folder keeps the failure it always had: it exists but cannot be read.
    return S_ISDIR(info.st_mode) ? FileOpen::Failed : FileOpen::NotRegular;
}

FileOpen statusOfError(int nError)
{
    return nError == ENOENT || nError == ENOTDIR ? FileOpen::Missing : FileOpen::Failed;
}

} // namespace

FileOpen regularFileStatus(const QString& strPath, FileStamp* pStamp)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(strPath).constData(), &info) != 0) {
        return statusOfError(errno);
    }
    if (pStamp) {
        pStamp->nModifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        pStamp->nSize = qint64(info.st_size);
    }
    return statusOf(info);
}

FileOpen openRegularFile(QFile& file, const QString& strPath)
{
    const FileOpen status = regularFileStatus(strPath);
    return status == FileOpen::Opened ? openFoundRegularFile(file, strPath) : status;
}

FileOpen openFoundRegularFile(QFile& file, const QString& strPath)
{
    // Non-blocking, so that a FIFO put there since the check cannot hold the call; on a
    // regular file the flag changes nothing.
    const int nFd = ::open(QFile::encodeName(strPath).constData(),
                           O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (nFd < 0) {
        return statusOfError(errno);
    }
    struct stat info = {};
    const FileOpen opened = ::fstat(nFd, &info) == 0 ? statusOf(info) : FileOpen::Failed;
    if (opened != FileOpen::Opened ||
        !file.open(nFd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(nFd);
        return opened == FileOpen::Opened ? FileOpen::Failed : opened;
    }
    return FileOpen::Opened;
}

} // namespace mtb
