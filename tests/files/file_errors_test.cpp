/*
 * Checks the text for a file error, built from a message number, an optional path and a cause
 * number and joined by CR LF. The composer is tested directly, then through the two reporting
 * calls, whose output a fake host collects.
 */
#include "files/file_errors.h"
#include "tests/files/file_fixtures.h"

#include <gtest/gtest.h>

TEST(FileErrorText, ComposesMessagePathAndCause)
{
    const std::u16string path = u"\\My Documents\\Foo.trv";
    const std::u16string empty;
    struct Case {
        int message;
        int cause;
        const std::u16string* path;
        std::u16string text;
    };
    // A null path leaves its line out, while an empty one still gives a blank line. Causes 20 and
    // -1 both fall back to the unspecified error.
    const Case cases[] = {
        {47, 2, &path, u"Error Opening File\r\n\\My Documents\\Foo.trv\r\nThe file could not be located"},
        {48, 14, nullptr, u"Error Reading File\r\nThe end of file was reached"},
        {48, 0, &empty, u"Error Reading File\r\n\r\nNo error occurred"},
        {63, 20, nullptr, u"Error Writing File\r\nAn unspecified error occurred"},
        {63, -1, nullptr, u"Error Writing File\r\nAn unspecified error occurred"},
        {49, 11, nullptr, u"Failed decompression while reading the city\r\n"
                          u"A sharing violation occurred, or a shared region was locked"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeFileErrorText(c.message, c.cause, c.path), c.text) << c.message << " " << c.cause;
}

TEST(FileErrorText, ReportFileErrorAlwaysHasThePathLine)
{
    ScopedFakeHost fake;
    CFileException error;
    error.m_cause = 13;
    ReportFileError(63, error, u"");
    ReportFileErrorText(63, error, nullptr);
    // The list holds the texts in call order, so the blank middle line belongs to the first call.
    EXPECT_EQ(fake.host.texts,
              (std::vector<std::u16string>{u"Error Writing File\r\n\r\nThe disk is full",
                                           u"Error Writing File\r\nThe disk is full"}));
}
