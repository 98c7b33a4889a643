// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include "platform/CString.h"

// Checks how CString counts, orders, trims, formats and cuts its bytes. The length given to the
// constructor is kept as it is, so a zero byte in the middle neither ends the text nor stops Find.
TEST(CString, KeepsEmbeddedZeroBytes)
{
    const char bytes[] = {'a', '\0', 'b'};
    CString text(bytes, 3);
    EXPECT_EQ(text.GetLength(), 3);
    EXPECT_EQ(text[1], '\0');
    EXPECT_EQ(text.Find("b"), 2);
}

TEST(CString, ComparesOrdinallyOnUnsignedBytes)
{
    EXPECT_LT(CString("B").Compare("a"), 0);
    // 0xC3 is 195 as an unsigned byte and sorts after 'z', which is 122; as a signed char it would
    // be -61 and sort before it.
    EXPECT_GT(CString("\xC3").Compare("z"), 0);
    EXPECT_LT(CString("ab").Compare("abc"), 0);
    EXPECT_EQ(CString("Cl").Compare("Cl"), 0);
}

TEST(CString, TrimRightAndFormat)
{
    CString symbol("Cl \t\r\n");
    EXPECT_EQ(symbol.TrimRight(), CString("Cl"));
    CString message;
    message.Format("Error compressing:  %d\n", -3);
    EXPECT_EQ(message, CString("Error compressing:  -3\n"));
}

TEST(CString, SubstringsClipToTheString)
{
    CString text("abcdef");
    EXPECT_EQ(text.Mid(4, 10), CString("ef"));
    // A negative start is moved to 0 without shortening the count, so two characters still come
    // back.
    EXPECT_EQ(text.Mid(-3, 2), CString("ab"));
    EXPECT_EQ(text.Left(0), CString(""));
    EXPECT_EQ(text.Right(2), CString("ef"));
    EXPECT_EQ(text.Find("x"), -1);
}
