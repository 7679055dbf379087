/*
 * Wraps a POSIX descriptor in an object that either reads a file or writes a replacement for one,
 * and turns errno values into the causes the messages use. Saving goes through CreateForReplace,
 * Write and Commit in that order: the bytes go to a temporary file, and the target changes only at
 * the rename. A non-empty m_tempPath marks a file not yet committed, which Close, the destructor
 * or a new open deletes. Two counters in this file let a chosen write or allocation fail.
 */
#include "files/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFileException g_fileError;

namespace {

int g_writeFailAfter = 0;
int g_allocFailAfter = 0;

// Returns true once, on the n-th call: a counter of 3 gives false, false, true and then rests at
// 0, where it stays off.
bool CountDown(int& counter)
{
    return counter > 0 && --counter == 0;
}

// The temporary file must share the target's folder, since rename cannot cross file systems.
// "a/b.trv" gives "a", "b.trv" gives "." and "/b.trv" gives "/".
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

} // namespace

int FileCauseFromErrno(int error)
{
    switch (error) {
    case 0: return FILE_ERROR_NONE;
    case ENOENT: return FILE_ERROR_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EISDIR: return FILE_ERROR_BAD_PATH;
    case EMFILE:
    case ENFILE: return FILE_ERROR_TOO_MANY_OPEN;
    case EACCES:
    case EPERM:
    case EROFS: return FILE_ERROR_ACCESS_DENIED;
    case EBADF: return FILE_ERROR_INVALID_FILE;
    case ESPIPE:
    case EINVAL: return FILE_ERROR_BAD_SEEK;
    case EIO: return FILE_ERROR_HARDWARE;
    case EBUSY:
    case ETXTBSY: return FILE_ERROR_SHARING_VIOLATION;
    case ENOSPC:
    case EDQUOT: return FILE_ERROR_DISK_FULL;
    default: return FILE_ERROR_GENERIC;
    }
}

CFile::~CFile()
{
    Close();
}

bool CFile::OpenRead(const std::string& path, CFileException& error)
{
    Close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error.m_cause = FileCauseFromErrno(errno);
        return false;
    }
    struct stat st;
    // Opening a directory read-only succeeds on POSIX systems, so it has to be turned away here,
    // before m_fd is set.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error.m_cause = FILE_ERROR_BAD_PATH;
        return false;
    }
    m_fd = fd;
    m_readCause = FILE_ERROR_NONE;
    return true;
}

bool CFile::CreateForReplace(const std::string& path, CFileException& error)
{
    Close();
    std::string pattern = FolderOf(path) + "/.tarvale-save-XXXXXX";
    // mkostemp fills in the X's inside pattern itself, so pattern then holds the real name kept in
    // m_tempPath.
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error.m_cause = FileCauseFromErrno(errno);
        return false;
    }
    // A city file is the player's document: readable as any new file.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    m_fd = fd;
    m_tempPath = pattern;
    m_targetPath = path;
    return true;
}

// A full read leaves m_readCause as it was, so LastReadCause has meaning only after fewer than n
// bytes came back.
size_t CFile::Read(void* buffer, size_t n)
{
    if (m_fd < 0) {
        m_readCause = FILE_ERROR_INVALID_FILE;
        return 0;
    }
    size_t done = 0;
    char* out = static_cast<char*>(buffer);
    // One read call may deliver less than asked, so the loop goes on until n bytes, the end or an
    // error.
    while (done < n) {
        ssize_t got = ::read(m_fd, out + done, n - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            m_readCause = FileCauseFromErrno(errno);
            break;
        }
        if (got == 0) {
            m_readCause = FILE_ERROR_END_OF_FILE;
            break;
        }
        done += static_cast<size_t>(got);
    }
    return done;
}

bool CFile::Write(const void* data, size_t n, CFileException& error)
{
    if (m_fd < 0) {
        error.m_cause = FILE_ERROR_INVALID_FILE;
        return false;
    }
    if (CountDown(g_writeFailAfter)) {
        error.m_cause = FILE_ERROR_DISK_FULL;
        return false;
    }
    const char* in = static_cast<const char*>(data);
    size_t done = 0;
    while (done < n) {
        ssize_t put = ::write(m_fd, in + done, n - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            error.m_cause = FileCauseFromErrno(errno);
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

bool CFile::Seek(int64_t position, CFileException& error)
{
    if (m_fd < 0) {
        error.m_cause = FILE_ERROR_INVALID_FILE;
        return false;
    }
    if (::lseek(m_fd, static_cast<off_t>(position), SEEK_SET) < 0) {
        error.m_cause = FILE_ERROR_BAD_SEEK;
        return false;
    }
    return true;
}

int64_t CFile::GetPosition() const
{
    if (m_fd < 0)
        return -1;
    return ::lseek(m_fd, 0, SEEK_CUR);
}

int64_t CFile::GetLength() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return 0;
    return st.st_size;
}

int64_t CFile::Remaining() const
{
    int64_t position = GetPosition();
    int64_t length = GetLength();
    // A seek may go past the end: position 120 in a file of 100 bytes leaves 0, not -20.
    return position < 0 || position > length ? 0 : length - position;
}

bool CFile::Commit(CFileException& error)
{
    if (m_fd < 0 || m_tempPath.empty()) {
        error.m_cause = FILE_ERROR_INVALID_FILE;
        return false;
    }
    // The data must be on the disk before the rename, or a crash could leave the target's name on
    // an incomplete file. The result of close counts too, because some file systems report a late
    // write error there.
    if (::fsync(m_fd) != 0 || ::close(m_fd) != 0) {
        error.m_cause = FileCauseFromErrno(errno);
        m_fd = -1;
        Close();
        return false;
    }
    m_fd = -1;
    if (::rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0) {
        // The cause is taken before Close, whose own system calls can change errno.
        error.m_cause = FileCauseFromErrno(errno);
        Close();
        return false;
    }
    m_tempPath.clear();
    m_targetPath.clear();
    return true;
}

void CFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    m_targetPath.clear();
}

void SetFileWriteFailure(int n)
{
    g_writeFailAfter = n;
}

void SetFileAllocationFailure(int n)
{
    g_allocFailAfter = n;
}

void* AllocateFileBuffer(size_t bytes)
{
    if (CountDown(g_allocFailAfter))
        return nullptr;
    // malloc(0) may return null, which would look like a failed allocation, so one byte is asked
    // for.
    return std::malloc(bytes ? bytes : 1);
}

void FreeFileBuffer(void* buffer)
{
    std::free(buffer);
}
