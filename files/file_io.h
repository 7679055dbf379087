#pragma once
// The file layer of the city files: a small file object over the operating
// system's files that reports failures by the game's file exception causes.

#include <cstddef>
#include <cstdint>
#include <string>

// Causes of a file exception (their texts are strings 531-545).
enum FileErrorCause : int {
    FILE_ERROR_NONE = 0,
    FILE_ERROR_GENERIC = 1,
    FILE_ERROR_NOT_FOUND = 2,
    FILE_ERROR_BAD_PATH = 3,
    FILE_ERROR_TOO_MANY_OPEN = 4,
    FILE_ERROR_ACCESS_DENIED = 5,
    FILE_ERROR_INVALID_FILE = 6,
    FILE_ERROR_REMOVE_CURRENT_DIR = 7,
    FILE_ERROR_DIRECTORY_FULL = 8,
    FILE_ERROR_BAD_SEEK = 9,
    FILE_ERROR_HARDWARE = 10,
    FILE_ERROR_SHARING_VIOLATION = 11,
    FILE_ERROR_LOCK_VIOLATION = 12,
    FILE_ERROR_DISK_FULL = 13,
    FILE_ERROR_END_OF_FILE = 14,
};

struct CFileException {
    int m_cause = FILE_ERROR_NONE;
};

// The file exception given to every open of a city or scenario file: it
// keeps the cause of the last failed open.
extern CFileException g_fileError;

// The cause of the operating system's error number.
int FileCauseFromErrno(int error);

class CFile {
public:
    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens an existing file for reading. On failure fills error and
    // returns false.
    bool OpenRead(const std::string& path, CFileException& error);
    // Creates a new file for writing next to path (in the same folder) that
    // Commit later renames over path. On failure fills error.
    bool CreateForReplace(const std::string& path, CFileException& error);

    // Reads up to n bytes; returns the number read (0 at the end of the
    // file or on failure, whose cause LastReadCause then gives).
    size_t Read(void* buffer, size_t n);
    // Writes all n bytes; false with the cause in error on failure.
    bool Write(const void* data, size_t n, CFileException& error);
    // Moves to an absolute position; false with the cause on failure.
    bool Seek(int64_t position, CFileException& error);
    // The current position, or -1.
    int64_t GetPosition() const;
    // The file's size in bytes (0 when unknown).
    int64_t GetLength() const;
    // Bytes from the current position to the end of the file.
    int64_t Remaining() const;
    // The cause of the last short read: the end of the file or an error.
    int LastReadCause() const { return m_readCause; }

    // For a file made by CreateForReplace: flushes it to the disk and puts
    // it in place of the old file. False with the cause on failure, and the
    // old file stays.
    bool Commit(CFileException& error);
    // Closes the file; a file made by CreateForReplace and not committed is
    // removed, so the old file stays as it was.
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    int m_readCause = FILE_ERROR_NONE;
    std::string m_tempPath;   // the new file while it is written
    std::string m_targetPath; // the file it replaces
};

// Test hooks: the n-th write (or allocation of a file buffer) from now on
// fails (0 = none). A failed write reports a full disk.
void SetFileWriteFailure(int n);
void SetFileAllocationFailure(int n);
// Allocation of the file code's work buffers (nullptr on failure).
void* AllocateFileBuffer(size_t bytes);
void FreeFileBuffer(void* buffer);
