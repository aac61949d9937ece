#pragma once
// The help pop-up of the rule-settings screen: shows the explanation of one house rule in the
// current text language. Opening and closing the pop-up is left to the scene's buttons.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <array>
#include <string>

#include "modes/RuleHelpTexts.h"

class RuleHelpManager : public engine::Component {
public:
    engine::Ref<engine::UILabel> helpLabel;
    engine::Ref<engine::UIPanel> panel;  // the clipped panel the label scrolls in
    std::array<std::string, rule_help::kRuleHelpCount> ruleHelp_jp = rule_help::Japanese();
    std::array<std::string, rule_help::kRuleHelpCount> ruleHelp_en = rule_help::English();

    RuleHelpManager();

    // A help button: `str` is the rule's help index in decimal. The scroll goes back to its
    // start; an index that is no number or no rule changes no text.
    void LoadHelp(const std::string& str);
};
