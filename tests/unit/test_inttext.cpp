// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "settings/inttext.h"

#include <gtest/gtest.h>

#include <QString>

namespace fudena {
namespace {

// No convertible text in the tables yields this number, so a fallback cannot be mistaken for a
// conversion.
constexpr int kDefault = -777;

struct IntCase {
    const char* text;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup when it describes a failing case. The quotes
// make leading and trailing blanks visible.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class StrToIntDef : public testing::TestWithParam<IntCase> {};

// fromLatin1 stops at the first NUL of a C string, so texts containing one need the separate test
// further down.
TEST_P(StrToIntDef, ConvertsOrGivesDefault) {
    EXPECT_EQ(strToIntDef(QString::fromLatin1(GetParam().text), kDefault), GetParam().expected);
}

// Both ends of the int range are accepted, and leading zeros do not count towards it. The minimum
// is written as a subtraction because 2147483648 itself does not fit in an int.
INSTANTIATE_TEST_SUITE_P(Decimal, StrToIntDef,
                         testing::Values(IntCase{"0", 0}, IntCase{"640", 640}, IntCase{"+640", 640},
                                         IntCase{"-50", -50}, IntCase{"007", 7},
                                         IntCase{"  640", 640}, IntCase{"\t 12", 12},
                                         IntCase{"2147483647", 2147483647},
                                         IntCase{"-2147483648", -2147483647 - 1},
                                         IntCase{"000000000000000000002147483647", 2147483647}));

// Up to 32 significant bits are taken as the pattern of a signed int, so $80000000 is the minimum
// and $FFFFFFFF is -1. $280 is 2 * 256 + 8 * 16 = 640. A 33rd bit, as in $100000000, is rejected
// below.
INSTANTIATE_TEST_SUITE_P(Hex, StrToIntDef,
                         testing::Values(IntCase{"$280", 640}, IntCase{"x280", 640},
                                         IntCase{"X280", 640}, IntCase{"0x280", 640},
                                         IntCase{"0X280", 640}, IntCase{"$ff", 255},
                                         IntCase{"$7FFFFFFF", 2147483647},
                                         IntCase{"$80000000", -2147483647 - 1},
                                         IntCase{"$FFFFFFFF", -1}, IntCase{"0xFFFFFFFF", -1},
                                         IntCase{"$00000000FFFFFFFF", -1}, IntCase{"  $10", 16}));

// Everything here must give the caller's default, never a partial or wrapped number.
INSTANTIATE_TEST_SUITE_P(
    Rejected, StrToIntDef,
    testing::Values(IntCase{"", kDefault}, IntCase{"   ", kDefault}, IntCase{"abc", kDefault},
                    IntCase{"true", kDefault}, IntCase{"640px", kDefault},
                    IntCase{"640 ", kDefault}, IntCase{"6 40", kDefault}, IntCase{"+", kDefault},
                    IntCase{"-", kDefault}, IntCase{"+-1", kDefault}, IntCase{"- 1", kDefault},
                    IntCase{"1.5", kDefault}, IntCase{"2147483648", kDefault},
                    IntCase{"-2147483649", kDefault}, IntCase{"99999999999999999999", kDefault},
                    IntCase{"4294967296", kDefault}, IntCase{"$", kDefault}, IntCase{"x", kDefault},
                    IntCase{"$100000000", kDefault}, IntCase{"$FFFFFFFFF", kDefault},
                    IntCase{"$G1", kDefault}, IntCase{"-$10", kDefault},
                    IntCase{"0x", kDefault},     // too short to rewrite
                    IntCase{" 0x10", kDefault},  // only a leading "0x" is rewritten
                    IntCase{"0x-1", kDefault}, IntCase{"0x$1", kDefault}));

TEST(StrToIntDefText, NonAsciiAndNulAreNotDigits) {
    // Unicode classes these as decimal digits, so a check such as QChar::isDigit would let them
    // through.
    EXPECT_EQ(strToIntDef(u"\uFF11\uFF12", 5), 5);  // full-width digits
    // The literal is split because "\03" would be read as one octal escape. The explicit length 4
    // keeps the NUL and the 3 inside the view.
    EXPECT_EQ(strToIntDef(QStringView(u"12\0"
                                      "3",
                                      4),
                          5),
              5);
}

TEST(StrToIntDefText, VeryLongDigitRunsGiveDefault) {
    // Overflow has to be noticed while digits are still coming in, since a wrapped total could
    // land on any number.
    EXPECT_EQ(strToIntDef(QString(10'000'000, u'9'), 5), 5);
    // Cut to 32 bits, a run of F digits would be -1, the same as the valid $FFFFFFFF.
    EXPECT_EQ(strToIntDef(QStringLiteral("$") + QString(10'000'000, u'F'), 5), 5);
}

}  // namespace
}  // namespace fudena
