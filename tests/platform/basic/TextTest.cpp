#include "platform/basic/AnsiCodePage.h"
#include "platform/basic/TextCase.h"

#include <gtest/gtest.h>

TEST(UCase, FollowsTheTurkishRules) {
    EXPECT_EQ(UCase(u"istanbul"_qs), u"İSTANBUL"_qs);
    EXPECT_EQ(UCase(u"ılık"_qs), u"ILIK"_qs);
    EXPECT_EQ(UCase(u"çğöşü"_qs), u"ÇĞÖŞÜ"_qs);
    EXPECT_EQ(UCase(u"abc 123"_qs), u"ABC 123"_qs);
    EXPECT_EQ(UCase(u"İI"_qs), u"İI"_qs);
}

TEST(SameText, IgnoresLetterCaseTheTurkishWay) {
    EXPECT_TRUE(SameText(u"abc"_qs, u"ABC"_qs));
    EXPECT_TRUE(SameText(u"fizik"_qs, u"FİZİK"_qs));
    EXPECT_FALSE(SameText(u"fizik"_qs, u"FIZIK"_qs));
    EXPECT_TRUE(SameText(u"ışık"_qs, u"IŞIK"_qs));
}

TEST(DecodeAnsi, TakesUtf8WhenValidAndWindows1254Otherwise) {
    EXPECT_EQ(DecodeAnsi(QByteArray("ABC=")), u"ABC="_qs);
    EXPECT_EQ(DecodeAnsi(QByteArray("\xc3\x87\xc4\xb1")), u"Çı"_qs);
    // The same letters as Windows-1254 bytes, which are not valid UTF-8.
    EXPECT_EQ(DecodeAnsi(QByteArray("\xc7\xfd\xd0\xdd\xde\xf0\xfe")), u"ÇıĞİŞğş"_qs);
    EXPECT_EQ(DecodeAnsi(QByteArray("\x80\x81")), QString(u"\u20AC\u0081"_qs));
    // A Windows-1254 letter at the very end can look like the start of a UTF-8 sequence.
    EXPECT_EQ(DecodeAnsi(QByteArray("KO\xc7")), u"KOÇ"_qs);
    EXPECT_EQ(DecodeAnsi(QByteArray("\xf0")), u"ğ"_qs);
}

TEST(Windows1254, MapsCodesBothWays) {
    EXPECT_EQ(Windows1254Code(QChar(u'Ì')), 204);
    EXPECT_EQ(Windows1254Code(QChar(u'Î')), 206);
    EXPECT_EQ(Windows1254Code(QChar(u'ğ')), 0xF0);
    EXPECT_EQ(Windows1254Code(QChar(u'A')), 65);
    EXPECT_EQ(Windows1254Code(QChar(u'\u4E00')), -1);
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(Windows1254Code(Windows1254Char(code)), code) << code;
    }
}
