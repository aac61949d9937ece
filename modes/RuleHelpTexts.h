#pragma once
// The explanation of each house rule, built into the game in Japanese and English. The index
// is the rule's help index (its place on the rule-settings screen).
#include <array>
#include <string>

namespace rule_help {

constexpr int kRuleHelpCount = 35;

const std::array<std::string, kRuleHelpCount>& Japanese();
const std::array<std::string, kRuleHelpCount>& English();

}  // namespace rule_help
