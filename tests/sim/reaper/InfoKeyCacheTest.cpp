#include "sim/reaper/InfoKeyCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

std::optional<sim::InfoKey> reference(const char* name) { return sim::findInfoKey(std::string_view(name)); }

// Texts a caller may hand in: every name of the table, and names outside it
// that share a prefix, a length or a hash's characters with one.
std::vector<std::string> textsToUse() {
  std::vector<std::string> texts;
  for (std::string_view name : sim::info_keys::kNames) texts.emplace_back(name);
  for (const char* other : {"", "D", "D_POSITIO", "D_POSITIONS", "d_position", "IP_ITEMNUMBER", "IP_TAKENUMBER",
                            "D_FADEINLEN_AUTOX", "P_NAME", "NO_SUCH_VALUE"})
    texts.emplace_back(other);
  return texts;
}

// One buffer, rewritten with every text in turn, and each text asked for
// twice at that address: the second answer comes from what the first
// remembered, and must still be the text's own.
void expectLikeTheTableThroughOneBuffer() {
  char buffer[64];
  for (const std::string& text : textsToUse()) {
    std::strcpy(buffer, text.c_str());
    EXPECT_EQ(sim::InfoKeyCache::find(buffer), reference(buffer)) << text;
    EXPECT_EQ(sim::InfoKeyCache::find(buffer), reference(buffer)) << text << ", again";
  }
}

TEST(InfoKeyCacheTest, ABufferRewrittenWithOtherTextAnswersForItsNewText) { expectLikeTheTableThroughOneBuffer(); }

TEST(InfoKeyCacheTest, ANameCutShortOrLengthenedInPlaceIsNoLongerTheName) {
  char buffer[32] = "D_FADEINLEN";
  ASSERT_TRUE(sim::InfoKeyCache::find(buffer));
  buffer[8] = '\0';  // "D_FADEIN"
  EXPECT_EQ(sim::InfoKeyCache::find(buffer), std::nullopt);
  std::strcpy(buffer, "D_FADEINLEN_AUTO");
  EXPECT_EQ(sim::InfoKeyCache::find(buffer), sim::infoKey("D_FADEINLEN_AUTO"));
  buffer[11] = '\0';
  EXPECT_EQ(sim::InfoKeyCache::find(buffer), sim::infoKey("D_FADEINLEN"));
}

// Many names at once, more than the remembered slots, so that they evict
// one another; then every one asked for again.
TEST(InfoKeyCacheTest, NamesThatDisplaceEachOtherAreStillFound) {
  const std::vector<std::string> texts = textsToUse();
  for (int round = 0; round < 2; ++round) {
    for (const std::string& text : texts) EXPECT_EQ(sim::InfoKeyCache::find(text.c_str()), reference(text.c_str()));
  }
}

// Each thread remembers its own: a text changed while another thread had
// remembered the buffer is read anew there as well.
TEST(InfoKeyCacheTest, AnotherThreadAnswersTheSameAndSeesAChangedBuffer) {
  char buffer[32] = "D_POSITION";
  ASSERT_EQ(sim::InfoKeyCache::find(buffer), sim::infoKey("D_POSITION"));
  std::thread([&] {
    EXPECT_EQ(sim::InfoKeyCache::find(buffer), sim::infoKey("D_POSITION"));
    expectLikeTheTableThroughOneBuffer();
  }).join();
  std::strcpy(buffer, "B_MUTE");
  std::thread([&] { EXPECT_EQ(sim::InfoKeyCache::find(buffer), sim::infoKey("B_MUTE")); }).join();
  EXPECT_EQ(sim::InfoKeyCache::find(buffer), sim::infoKey("B_MUTE"));
}

}  // namespace
