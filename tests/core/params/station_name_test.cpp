#include <gtest/gtest.h>

#include "core/params/station_name.h"

namespace quillon::params {
namespace {

TEST(NameOfStation, ValidityHint) {
    struct Case {
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {"devicename1", true},
        {"plc-1.line-2.hall3", true},
        {"a", true},
        {"port-12", true},
        {"port-123x", true},
        {"x.port-123", true},
        {"1.2.3", true},
        {std::string(63, 'a') + "." + std::string(63, 'b'), true},
        {"", false},
        {"Device", false},
        {"dev_1", false},
        {"dev 1", false},
        {"-dev", false},
        {"dev-", false},
        {"a.-b", false},
        {"a..b", false},
        {".a", false},
        {"a.", false},
        {std::string(64, 'a'), false},
        {std::string(241, 'a'), false},
        {"port-123", false},
        {"port-123-45678", false},
        {"192.168.0.1", false},
        {"\xc3\xa4rger", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameOfStationHint(c.name).empty(), c.valid) << '"' << c.name << '"';
}

}  // namespace
}  // namespace quillon::params
