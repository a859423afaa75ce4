#include <gtest/gtest.h>

#include "core/params/station_name.h"

namespace quillon::params {
namespace {

TEST(NameOfStation, ValidityHint) {
    struct Case {
        std::string name;
        int text;  // the hint's text index; 0: valid
    };
    const Case cases[] = {
        {"devicename1", 0},
        {"plc-1.line-2.hall3", 0},
        {"a", 0},
        {"port-12", 0},
        {"port-123x", 0},
        {"x.port-123", 0},
        {"1.2.3", 0},
        {std::string(31, 'a'), 0},
        {std::string(15, 'a') + "." + std::string(15, 'b'), 0},
        {"", 2417},
        {"Device", 2419},
        {"dev_1", 2419},
        {"dev 1", 2419},
        {"-dev", 2422},
        {"dev-", 2422},
        {"a.-b", 2422},
        {"a..b", 2420},
        {".a", 2420},
        {"a.", 2420},
        {std::string(32, 'a'), 2418},  // the image keeps 31 characters and a closing zero
        {std::string(64, 'a'), 2418},
        {"port-123", 2423},
        {"port-123-45678", 2423},
        {"192.168.0.1", 2424},
        {"\xc3\xa4rger", 2419},
    };
    text::TextTable texts;  // the hints come from the text table, so a language file reaches them
    for (int i = 2417; i <= 2424; ++i)
        texts.set(i, "text " + std::to_string(i));
    for (const Case& c : cases)
        EXPECT_EQ(nameOfStationHint(c.name, texts), c.text ? texts.get(c.text) : "")
            << '"' << c.name << '"';
}

// The warning names the name and the rule it breaks; an empty or blank name is the GSDML step's
// "SERIAL", so it gets none.
TEST(NameOfStation, Warning) {
    const text::TextTable& texts = text::englishTexts();
    EXPECT_EQ(nameOfStationWarning("Station-\xC3\x9C", texts),
              "the name of station \"Station-\xC3\x9C\" is not a valid PROFINET name: Only a-z, "
              "0-9, \"-\" and \".\" make a valid PROFINET name.");
    for (const char* none : {"", "  ", "\t", "gw-north"})
        EXPECT_EQ(nameOfStationWarning(none, texts), "") << '"' << none << '"';
}

}  // namespace
}  // namespace quillon::params
