/*
 * Checks letter case by the Turkish rules and the conversion between bytes and text, where valid
 * UTF-8 is taken as such and anything else as Windows-1254.
 */
#include "platform/basic/AnsiCodePage.h"
#include "platform/basic/TextCase.h"

#include <gtest/gtest.h>

// Dotted i pairs with İ and dotless ı with I, so the two letters stay apart; capitals are left as
// they are.
TEST(UCase, FollowsTheTurkishRules) {
    EXPECT_EQ(UCase(QStringLiteral("istanbul")), QStringLiteral("İSTANBUL"));
    EXPECT_EQ(UCase(QStringLiteral("ılık")), QStringLiteral("ILIK"));
    EXPECT_EQ(UCase(QStringLiteral("çğöşü")), QStringLiteral("ÇĞÖŞÜ"));
    EXPECT_EQ(UCase(QStringLiteral("abc 123")), QStringLiteral("ABC 123"));
    EXPECT_EQ(UCase(QStringLiteral("İI")), QStringLiteral("İI"));
}

TEST(SameText, IgnoresLetterCaseTheTurkishWay) {
    EXPECT_TRUE(SameText(QStringLiteral("abc"), QStringLiteral("ABC")));
    EXPECT_TRUE(SameText(QStringLiteral("fizik"), QStringLiteral("FİZİK")));
    EXPECT_FALSE(SameText(QStringLiteral("fizik"), QStringLiteral("FIZIK")));
    EXPECT_TRUE(SameText(QStringLiteral("ışık"), QStringLiteral("IŞIK")));
}

TEST(DecodeAnsi, TakesUtf8WhenValidAndWindows1254Otherwise) {
    EXPECT_EQ(DecodeAnsi(QByteArray("ABC=")), QStringLiteral("ABC="));
    EXPECT_EQ(DecodeAnsi(QByteArray("\xc3\x87\xc4\xb1")), QStringLiteral("Çı"));
    // The same letters as Windows-1254 bytes, which are not valid UTF-8.
    EXPECT_EQ(DecodeAnsi(QByteArray("\xc7\xfd\xd0\xdd\xde\xf0\xfe")), QStringLiteral("ÇıĞİŞğş"));
    // 0x80 is the euro sign; 0x81 has no character in Windows-1254 and comes through as U+0081.
    EXPECT_EQ(DecodeAnsi(QByteArray("\x80\x81")), QStringLiteral("\u20AC\u0081"));
    // A Windows-1254 letter at the very end can look like the start of a UTF-8 sequence.
    EXPECT_EQ(DecodeAnsi(QByteArray("KO\xc7")), QStringLiteral("KOÇ"));
    EXPECT_EQ(DecodeAnsi(QByteArray("\xf0")), QStringLiteral("ğ"));
}

TEST(Windows1254, MapsCodesBothWays) {
    EXPECT_EQ(Windows1254Code(QChar(u'Ì')), 204);
    EXPECT_EQ(Windows1254Code(QChar(u'Î')), 206);
    EXPECT_EQ(Windows1254Code(QChar(u'ğ')), 0xF0);
    EXPECT_EQ(Windows1254Code(QChar(u'A')), 65);
    EXPECT_EQ(Windows1254Code(QChar(u'\u4E00')), -1);
    // The round trip covers unassigned codes too, so each code needs a character of its own.
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(Windows1254Code(Windows1254Char(code)), code) << code;
    }
}
