#pragma once
// What the pages of the rule explanation screen say, in Japanese and English: the basic rules,
// how to play the table, and the local rules, each page a heading and its text. A local-rule
// page names its rule and explains it with the rule's own help text (or the part of it that
// the page is about).
#include <string>

namespace rule_explain {

constexpr int kBasicPages = 6;
constexpr int kOperationPages = 5;
constexpr int kLocalRulePages = 21;

struct PageText {
    std::string title;
    std::string body;
};

// Pages counted from 0; a page outside the set has empty texts.
PageText BasicRule(int page, bool japanese);
PageText Operation(int page, bool japanese);
// By the value of RuleExplainManager::LocalRule.
PageText LocalRule(int value, bool japanese);

// The pages of the mode select's help (the game's screens) and of the daily missions' rule
// papers: a heading line and the text, as one text.
constexpr int kModeHelpPages = 8;
constexpr int kMissionPaperPages = 2;
std::string ModeHelp(int page, bool japanese);
std::string MissionPaper(int page, bool japanese);

}  // namespace rule_explain
