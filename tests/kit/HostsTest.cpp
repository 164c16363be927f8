/*
 * Checks how a product name is matched to a host kind, how version numbers are recoded, and how a
 * plug-in remembers both answers. The lookup runs over a table of names whose expected kind shows
 * which key matched. The GetHost tests go through a real plug-in and count the callbacks FakeHost
 * recorded.
 */
#include "kit/Hosts.h"
#include "tests/CaseName.h"
#include "tests/kit/TestPlugs.h"

#include <gtest/gtest.h>

struct HostCase {
  const char* product;
  int kind;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// HostCase.
void PrintTo(const HostCase& c, std::ostream* os) { *os << '"' << c.product << '"'; }

class HostLookup : public testing::TestWithParam<HostCase> {};

TEST_P(HostLookup, FirstKeyFoundInTheLowerCasedProductWins) {
  EXPECT_EQ(LookUpHost(GetParam().product), GetParam().kind) << GetParam().product;
}

INSTANTIATE_TEST_SUITE_P(Table, HostLookup,
                         testing::Values(HostCase{"REAPER", kHostReaper}, HostCase{"my rEaPeR build", kHostReaper},
                                         HostCase{"reaper+cubase", 3},   // the earlier table key wins
                                         HostCase{"standalone+digital", 23},
                                         HostCase{"Oliver's host", 9},   // a short key inside a word
                                         HostCase{"xxSTANDALONExx", 24},  // the last key
                                         HostCase{"", kHostUnknown}, HostCase{"Some Other Host", kHostUnknown}),
                         gridlark::cases::ByPrintedCase());

TEST(HostLookup, NullProductIsUnknown) { EXPECT_EQ(LookUpHost(nullptr), kHostUnknown); }

TEST(HostVersions, DecimalVersionsAreRecoded) {
  // Two decimal digits become one byte: 51600 splits into 5, 16 and 0, giving 0x05, 0x10 and 0x00.
  // In 11401 the middle 14 becomes 0x0E.
  EXPECT_EQ(DecimalToVersion(51600), 0x51000);
  EXPECT_EQ(DecimalToVersion(11401), 0x10E01);
  EXPECT_EQ(VersionToDecimal(0x10E01), 11401);
}

TEST(GetHost, AsksTheHostOnlyOnce) {
  FakeHost host;
  BarePlug plug(0, 0);
  EXPECT_EQ(plug.GetHost(), kHostReaper);
  EXPECT_EQ(plug.GetHostVersion(false), 0x51000);
  EXPECT_EQ(plug.GetHostVersion(true), 51600);
  // Changed after the first lookup, so getting kHostReaper again proves that the stored answer is
  // used.
  host.productString = "Another Host";
  EXPECT_EQ(plug.GetHost(), kHostReaper);
  EXPECT_EQ(host.Count(audioMasterGetProductString), 1);
  EXPECT_EQ(host.Count(audioMasterGetVendorVersion), 1);
}

TEST(GetHost, EmptyProductIsUnknownWithoutVersionAndAskedOnce) {
  FakeHost host;
  host.productString = "";
  BarePlug plug(0, 0);
  EXPECT_EQ(plug.GetHost(), kHostUnknown);
  // Asked a second time because an unknown host must be remembered as well, or the product query
  // would be repeated. The version is not queried for it at all.
  EXPECT_EQ(plug.GetHost(), kHostUnknown);
  EXPECT_EQ(plug.GetHostVersion(false), 0);
  EXPECT_EQ(host.Count(audioMasterGetProductString), 1);
  EXPECT_EQ(host.Count(audioMasterGetVendorVersion), 0);
}
