// Reading the leading number of a text and writing the shortest number text.
#include "datasheet/Numbers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using bf::NumberText;
using bf::SingleText;
using bf::Val;

TEST(Numbers, LeadingNumberOfText)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        { "", 0 },
        { "abc", 0 },
        { "12", 12 },
        { "  12", 12 },
        { "-3", -3 },
        { "+4", 4 },
        { "12.5 cm", 12.5 },
        { "1.2.3", 1.2 },
        { ".5", 0.5 },
        { "1e3", 1000 },
        { "2E-1x", 0.2 },
        { "7e", 7 },
        { "-", 0 },
        { "999", 999 },
        { "3:45", 3 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

// Past a double's range the leading number is an infinity, never 0, so a range check refuses
// it; Val itself keeps reading such a text as 0.
TEST(Numbers, ANumberPastADoublesRangeIsInfiniteUnbounded)
{
    const QString digits309 = QString(309, QLatin1Char('9'));
    const QString digits400 = QStringLiteral("9") + QString(399, QLatin1Char('9'));
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        QString text;
        double value;
    } cases[] = {
        { digits309, inf },
        { QStringLiteral("-") + digits309, -inf },
        { digits400 + QStringLiteral(".5 cm"), inf },
        { QStringLiteral("1e400"), inf },
        { QStringLiteral(" -2E+999x"), -inf },
        { QStringLiteral("1") + QString(308, QLatin1Char('0')), 1e308 },
        { QStringLiteral("1e-400"), 0 },
        { QStringLiteral("-2147483649"), -2147483649.0 },
        { QStringLiteral("abc"), 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bf::ValUnbounded(c.text), c.value) << c.text.left(20).toStdString();
        EXPECT_EQ(Val(c.text), std::isfinite(c.value) ? c.value : 0)
            << c.text.left(20).toStdString();
    }
}

TEST(Numbers, ShortestNumberText)
{
    EXPECT_EQ(NumberText(0), "0");
    EXPECT_EQ(NumberText(10), "10");
    EXPECT_EQ(NumberText(10.5), "10.5");
    EXPECT_EQ(NumberText(0.25), "0.25");
    EXPECT_EQ(NumberText(-9999), "-9999");
    EXPECT_EQ(NumberText(12.5), "12.5");
    EXPECT_EQ(NumberText(0.1), "0.1");
    EXPECT_EQ(NumberText(123456.789), "123456.789");
}

TEST(Numbers, ShortestSingleText)
{
    // The digits that read back as the same single-precision value, never its double widening
    // (0.1f is 0.100000001490116... as a double).
    const struct {
        float value;
        const char* text;
    } cases[] = {
        { 0.0f, "0" },
        { -0.0f, "0" },
        { 15.0f, "15" },
        { 22.5f, "22.5" },
        { 0.1015625f, "0.1015625" },
        { 0.1f, "0.1" },
        { 0.43017578125f, "0.43017578" },
        { -2.5f, "-2.5" },
        { 1e-5f, "0.00001" },
        { 123456.79f, "123456.79" },
        { 1e20f, "1e+20" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SingleText(c.value), QString::fromLatin1(c.text)) << c.text;
}

// Bare digits take a road of their own; every text must read as the full reader reads it.
TEST(Numbers, CellNumberReadsEveryTextAsTheTrimmedTextsNumber)
{
    const char* texts[] = { "0", "1", "007", "65535", "999999999",
        "1000000000", // ten digits: the full reader's
        "12345678901234567890", "", " ", " 1", "1 ", "\t2\t", "+1", "-1", "1.0", "1e3", "2.99e2",
        ".5", "1,5", "x1", "1x", "0x10", "inf",
        "\xd9\xa1" }; // an Arabic-Indic one: a digit, but not a decimal one of the sheet
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        bool ok = false, expectedOk = false;
        const double v = bf::CellNumber(text, &ok);
        const double expected = text.trimmed().toDouble(&expectedOk);
        EXPECT_EQ(ok, expectedOk) << t;
        if (ok && expectedOk)
            EXPECT_EQ(v, expected) << t;
    }
    bool ok = false;
    EXPECT_EQ(bf::CellNumber(QStringLiteral("007"), &ok), 7.0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bf::CellNumber(QStringLiteral(" 299 "), &ok), 299.0);
    EXPECT_TRUE(ok);
    bf::CellNumber(QStringLiteral("x299"), &ok);
    EXPECT_FALSE(ok);
}
