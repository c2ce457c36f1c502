/*
 * Checks the text that format strings make of values, which formats suit which value types, and
 * what becomes of a value that is not finite. The layout cases call the formatter directly, while
 * the last test goes through run_routine, because a refused value ends the routine and shows in
 * its exit code.
 */
#include "platform/console.hpp"
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

// The bar after each record makes empty records and trailing blanks visible: a format that opens
// with // gives "||" before its first text.
std::string records_of(std::string_view format, const Values& values) {
    std::string text;
    for (const Record& record : format_records(format, values))
        text += record.text + '|';
    return text;
}

TEST(Format, LaysOutFields) {
    // Ties round away from zero: 0.25 is exact in binary and prints as 0.3, while 0.35 is stored
    // slightly low and also prints as 0.3. A number too wide for its field is printed whole after
    // a blank, as 12345.678 in F6.2. Values left over start the format, or its group in
    // parentheses, again on a new record.
    const struct {
        const char* format;
        Values values;
        const char* records;
    } cases[] = {
        {"6X,2F10.3,I4", {1.5, -22.25, 7}, "           1.500   -22.250   7|"},
        {"F7.0,F2.0", {100.0, 0.0}, "   100.0.|"},
        {"F8.6,F9.6,F8.6,F9.6", {0.001, 0.001, -0.001, -0.001}, " .001000 0.001000-.001000 -.001000|"},
        {"F8.3", {-0.0001}, "   0.000|"},
        {"F7.2,F6.2,I2", {1000.0, 12345.678, 123}, "1000.00 12345.68 123|"},
        {"E12.5,E12.6,E11.3,E10.3",
         {12.5, 0.00125, -0.99996, 0.0},
         " 0.12500E+02 .125000E-02 -0.100E+01 0.000E+00|"},
        {"F4.1,F4.1,F5.0,F5.0,E8.1", {0.25, 0.35, 2.5, -0.5, 0.25}, " 0.3 0.3   3.  -1. 0.3E+00|"},
        {"A,A4,A2", {"one", "ab", "xyz"}, "one  abxy|"},
        {"' Y''s =',I2/1X,3('-')", {1}, " Y's = 1| ---|"},
        {"//2(I2,2('a',I1))/", {1, 2, 3, 4, 5, 6}, "|| 1a2a3 4a5a6||"},
        {"' N',I2,/,(1X,2I2)", {5, 1, 2, 3, 4, 5}, " N 5|  1 2|  3 4|  5|"},
        {"3I2", {1, 2, 3, 4}, " 1 2 3| 4|"},
        {"I2,' then',I2,' never'", {1}, " 1 then|"},
    };
    for (const auto& [format, values, records] : cases)
        EXPECT_EQ(records_of(format, values), records) << format;
}

TEST(Format, IsCheckedAgainstItsValues) {
    constexpr ItemType whole = item_type<int>();
    constexpr ItemType number = item_type<real>();
    constexpr ItemType range = item_type<std::vector<real>>();
    EXPECT_TRUE(format_suits("' x',I3,2F8.2", {whole, number, number}));
    EXPECT_TRUE(format_suits("I3/(6F8.2)", {whole, range}));
    // A field without a value is refused here ("I3,2F8.2" for two values), although the formatter
    // itself just stops at such a field.
    for (const char* format : {"F8.2", "I3,I3", "I3,F8", "I3,2F8.2", "I3,'open,F8.2", "I3,(F8.2", "I3,G8.2", "I3"})
        EXPECT_FALSE(format_suits(format, {whole, number})) << format;
    EXPECT_TRUE(conversions_suit("X(%2d)=%10.4f\n", {whole, number}));
    for (const char* format : {"%f %d", "%d", "%d %f %f"})
        EXPECT_FALSE(conversions_suit(format, {whole, number})) << format;
}

TEST(Format, FreeFormatKeepsNumbersApartWithSevenDigits) {
    EXPECT_EQ(free_record(values_of("N=", -1234567, 1.0F / 3, -1.5E-12, "end")).text,
              " N=  -1234567      0.3333333  -1.500000E-12 end");
}

TEST(Format, NeverPrintsWhatIsNotFinite) {
    const std::function<void()> writers[] = {[] { write(screen, "' a'/F8.2", undefined); },
                                             [] { write(screen, "E12.4", HUGE_VAL); }, [] { say("a", undefined); },
                                             [] { print(screen, "a %f", undefined); }};
    // The empty screen matters for the first writer: its record " a" comes before the bad value
    // and must be held back as well.
    for (const auto& writer : writers) {
        const Outcome outcome = run_routine({"TEST"}, writer);
        expect_outcome(outcome, {.exit_code = 1, .complaint = "TEST: floating-point error"});
        EXPECT_EQ(outcome.screen, "");
    }
    const auto plain = [] {
        report_errors_with(plain_program_errors);
        print(screen, "%f", undefined);
    };
    EXPECT_EQ(run_routine({}, plain).exit_code, 3);
}

} // namespace
} // namespace thalweg::test
