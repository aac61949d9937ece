/*
 * Shows one rule's help text in the pop-up: a message brings the index as a string, and the
 * language is looked up on every call, so a changed language takes effect with the next help
 * opened.
 */
#include "modes/RuleHelpManager.h"

#include "data/TextFormat.h"
#include "shell/MainManager.h"

RuleHelpManager::RuleHelpManager() {
    Message("LoadHelp", &RuleHelpManager::LoadHelp);
}

void RuleHelpManager::LoadHelp(const std::string& str) {
    // Done before the index is checked, so the view returns to its start even when the text stays
    // as it was. Clip offset and position are reset together, since they describe the same scroll.
    if (engine::UIPanel* p = panel.get()) {
        p->clipOffset = {0, 0};
        p->transform()->SetLocalPosition({0, 41, -100});
    }
    std::optional<int> index = textformat::ParseInt(str);
    // Text that is not a number is caught first, because the comparisons read the parsed value.
    if (!index || *index < 0 || *index >= rule_help::kRuleHelpCount) return;
    const auto& texts = MainManager::Japanese(false) ? ruleHelp_jp : ruleHelp_en;
    if (helpLabel) helpLabel->text = texts[static_cast<size_t>(*index)];
}
