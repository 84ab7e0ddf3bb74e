/*
 * Scrambles records with InCode and reads them back with OutCode. Two orderings of one character
 * set do the substitution, and random draws add noise and "-" markers, so equal records give
 * different texts. Scripted draws make the output predictable where a test needs exact characters.
 */
#include "shell/PHPcode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ShellFixture.h"

namespace {

const std::string kSet(PHPcode::CHARSET);

TEST(PHPcode, TablesAreTwoOrderingsOfTheCharacterSet) {
  PHPcode code;
  // Equal sorted texts prove that no character is absent or doubled; otherwise a position in one
  // table would not lead back to a single character.
  for (const std::string* table : {&code.primearray, &code.keyarray}) {
    std::string sorted = *table, set = kSet;
    std::sort(sorted.begin(), sorted.end());
    std::sort(set.begin(), set.end());
    EXPECT_EQ(sorted, set);
  }
  EXPECT_NE(code.primearray, code.keyarray);
}

TEST(PHPcode, RoundTripOverRandomRecords) {
  std::mt19937 gen(1234);
  PHPcode code;
  for (int i = 0; i < 3000; ++i) {
    // Lengths from 1 to 150 cover one, two and three digits in the length field.
    size_t length = 1 + gen() % 150;
    std::string record;
    for (size_t k = 0; k < length; ++k) record.push_back(kSet[gen() % kSet.size()]);
    std::string scrambled = code.InCode(record);
    ASSERT_EQ(code.OutCode(scrambled), record) << scrambled;
    for (char c : scrambled) ASSERT_TRUE(c == '-' || kSet.find(c) != std::string::npos) << scrambled;
  }
}

TEST(PHPcode, UpperCaseComesBackLowerAndEveryCallDiffers) {
  PHPcode code;
  std::string record = "1742025*50000*3*1*77*PlayerOne*12*";
  std::string a = code.InCode(record), b = code.InCode(record);
  EXPECT_NE(a, b);
  EXPECT_EQ(code.OutCode(a), "1742025*50000*3*1*77*playerone*12*");
}

// Illustration tables: the set in order, and the same rotated by seven.
TEST(PHPcode, WorkedExampleWithScriptedDraws) {
  PHPcode code(kSet, kSet.substr(7) + kSet.substr(0, 7));
  // Read in pieces the result is 85c- 0e- 2ab6 0u 1*u- 06 klm. The lead 8 is K[1], so one noise
  // character follows, then c is K[5] for length 5. Each piece after that opens with its noise
  // count, then the noise, then the substituted character and perhaps a marker.
  shelltest::ScriptedRnd rnd{{0.3, 5.5 / 39,                            // lead: 1, noise P[5]
                              0.01, 0.9,                                // '7': j 0, marker
                              2.5 / 13, 10.5 / 39, 11.5 / 39, 0.1,      // '*': j 2, noise 10 11
                              0.01, 0.2,                                // 'n'
                              1.5 / 13, 38.5 / 39, 0.75,                // 'n': j 1, noise 38, marker
                              0.01, 0.3,                                // '*'
                              0.05, 20.5 / 39, 21.5 / 39, 22.5 / 39}};  // tail of 3
  rnd.Install();
  // The codec draws through its own member, so the script has no effect until this is set.
  code.random = shell::Rnd;
  std::string scrambled = code.InCode("7*NN*");
  shell::SetRndSource(nullptr);
  EXPECT_EQ(scrambled, "85c-0e-2ab60u1*u-06klm");
  EXPECT_EQ(code.OutCode(scrambled), "7*nn*");
}

TEST(PHPcode, LengthOfAHundredTakesThreeCharactersBeforeTheFirstMarker) {
  PHPcode code(kSet, kSet.substr(7) + kSet.substr(0, 7));
  shelltest::ScriptedRnd rnd{{0.0}};  // lead K[0], no noise; then 0.5 for everything else
  rnd.Install();
  code.random = shell::Rnd;
  std::string scrambled = code.InCode(std::string(100, 'a'));
  shell::SetRndSource(nullptr);
  EXPECT_EQ(scrambled.find('-'), 4u);  // the lead character and "1", "0", "0"
  EXPECT_EQ(code.OutCode(scrambled), std::string(100, 'a'));
}

TEST(PHPcode, UnreadableTextsGiveZero) {
  PHPcode code;
  const char* cases[] = {"", "x", "-abc", "-", "abcdef", "A-bc"};
  for (const char* c : cases) EXPECT_EQ(code.OutCode(c), "0") << c;
  EXPECT_EQ(code.InCode(""), "");
  // A length that does not decode to digits (tampering) is unreadable too.
  std::string scrambled = code.InCode("12*");
  size_t dash = scrambled.find('-');
  std::string tampered = scrambled;
  // The character before the first marker is the last digit of the length; it is swapped for the
  // one that stands for "z".
  tampered[dash - 1] = code.keyarray[code.primearray.find('z')];
  EXPECT_EQ(code.OutCode(tampered), "0");
}

TEST(PHPcode, CharactersOutsideTheSetAreLeftOut) {
  PHPcode code;
  // Characters are dropped before the length is counted, or the decoded text would not end where
  // it should.
  EXPECT_EQ(code.OutCode(code.InCode("ab-c d!")), "abcd");
  EXPECT_EQ(code.InCode("-!?"), "");
}

}  // namespace
