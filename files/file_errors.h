#pragma once
// Messages of the file code: a message id combined with the file's path and
// the text of a file exception's cause, shown in an OK message box.

#include "files/file_io.h"

#include <string>

// String ids of the file messages.
constexpr int MSG_ERROR_OPENING_FILE = 47;
constexpr int MSG_ERROR_READING_FILE = 48;
constexpr int MSG_FAILED_DECOMPRESSION = 49;
constexpr int MSG_NOT_A_CITY_FILE = 54;
constexpr int MSG_OLD_FILE_VERSION = 55;
constexpr int MSG_ERROR_ALLOCATING_MEMORY = 61;
constexpr int MSG_ERROR_WRITING_FILE = 63;
constexpr int MSG_NO_SCENARIO_RESOURCE = 239;
// Cause texts: string 531 + cause for causes 0-14.
constexpr int CAUSE_TEXT_FIRST = 531;

// The text of a file exception's cause (an unknown cause gives string 532).
std::u16string FileCauseText(int cause);
// The message, "\r\n", the path and "\r\n" when a path is given, then the
// cause text.
std::u16string ComposeFileErrorText(int messageId, int cause, const std::u16string* path);
// Shows ComposeFileErrorText in an OK message box.
void ReportFileErrorText(int messageId, const CFileException& error, const std::u16string* path);
// The same, the path always given (empty when there is none), so the text
// always has the path's line between message and cause.
void ReportFileError(int messageId, const CFileException& error, const std::u16string& path);
// Shows a string resource in an OK message box (the second argument is not
// used).
void ReportError(int messageId, int unused = 0);
