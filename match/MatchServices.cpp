/*
 * Passes the match's sound, music and panel requests to one replaceable set of hooks. Each hook is
 * tested before it is called, so a set may fill in only some of them.
 */
#include "match/MatchServices.h"

#include <engine/Prefs.h>
#include <engine/RunStatic.h>

namespace {

MatchServices::Hooks& Installed() {
    static engine::RunStatic<MatchServices::Hooks> hooks;
    return *hooks;
}

}  // namespace

void MatchServices::Install(Hooks hooks) {
    // Replaces the whole set: a hook left empty in the new one does not keep its earlier function.
    Installed() = std::move(hooks);
}

const MatchServices::Hooks& MatchServices::hooks() {
    return Installed();
}

void MatchServices::PlaySound(SoundType soundType) {
    if (Installed().playSound) Installed().playSound(static_cast<int>(soundType));
}

void MatchServices::SetBGM(BgmType bgmType) {
    if (Installed().setBGM) Installed().setBGM(static_cast<int>(bgmType));
}

bool MatchServices::Japanese() {
    return engine::Prefs::GetInt(kTextLanguageKey, 0) == 0;
}

void MatchServices::SetPanelOpen(engine::Component* panel, bool open) {
    if (!panel) return;
    // The two panel hooks belong together: with only one installed, opening and reading would use
    // different sources of state.
    if (Installed().setPanelOpen)
        Installed().setPanelOpen(panel, open);
    else
        panel->gameObject()->SetActive(open);
}

bool MatchServices::IsPanelOpen(engine::Component* panel) {
    if (!panel) return false;
    if (Installed().isPanelOpen) return Installed().isPanelOpen(panel);
    return panel->gameObject()->activeSelf();
}
