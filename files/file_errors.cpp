/*
 * Builds the text of a failed file operation from string resources and passes it to the host's
 * message box; the exception's cause picks the closing text.
 */
#include "files/file_errors.h"

#include "platform/core/strings.h"
#include "simulation/host.h"

std::u16string FileCauseText(int cause)
{
    // Cause 20 or -1 is treated as 1 and gives string 532, while 13 gives 544, so the lookup stays
    // within 531-545.
    if (cause < FILE_ERROR_NONE || cause > FILE_ERROR_END_OF_FILE)
        cause = FILE_ERROR_GENERIC;
    return LoadString(CAUSE_TEXT_FIRST + cause);
}

std::u16string ComposeFileErrorText(int messageId, int cause, const std::u16string* path)
{
    std::u16string text = LoadString(messageId) + u"\r\n";
    if (path)
        text += *path + u"\r\n";
    return text + FileCauseText(cause);
}

void ReportFileErrorText(int messageId, const CFileException& error, const std::u16string* path)
{
    Host().MessageBoxText(ComposeFileErrorText(messageId, error.m_cause, path), QUESTION_OK);
}

void ReportFileError(int messageId, const CFileException& error, const std::u16string& path)
{
    ReportFileErrorText(messageId, error, &path);
}

void ReportError(int messageId, int unused)
{
    (void)unused;
    ShowMessageById(messageId);
}
