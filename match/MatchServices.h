#pragma once
// What the match needs of the application shell and the UI kit, which sit above it in the
// layers: sound effects and music of the main manager and the seats' dialog panels. The
// layer that owns them installs the hooks; without hooks the sounds and music are silent and
// a panel is shown or hidden by activating its object. The text language is read from the
// preferences, where the shell keeps the player's choice.
#include <engine/Object.h>

#include <functional>

struct MatchServices {
    // Sound slots of the main manager that the match plays (the main manager's numbering).
    enum class SoundType {
        BattleStart = 0,
        Card = 2,
        ChangeCard = 3,
        DashCard = 4,
        DealCard = 5,
        Effect = 7,
        Expel = 8,
        ExtremeNeedy = 9,
        GrandMillionaire = 12,
        Millionaire = 14,
        Needy = 15,
        Pass = 16,
        ReverseTitles = 18,
        SelectCard = 19,
        Eightenders = 21,
        Revolution = 22,
    };
    // Music tracks the match selects.
    enum class BgmType { BgmGame = 1, BgmRevolution = 2 };

    struct Hooks {
        // Plays a sound effect once (the form that stays silent above game speed 1).
        std::function<void(int soundType)> playSound;
        std::function<void(int bgmType)> setBGM;
        // Opens (true) or closes (false) a dialog panel component; reads whether it is open.
        std::function<void(engine::Component* panel, bool open)> setPanelOpen;
        std::function<bool(engine::Component* panel)> isPanelOpen;
    };

    static void Install(Hooks hooks);
    static const Hooks& hooks();

    static void PlaySound(SoundType soundType);
    static void SetBGM(BgmType bgmType);
    // The text language is Japanese (a player who has chosen none reads as Japanese). The
    // match chooses its texts and sprites alike by it.
    static bool Japanese();
    static constexpr const char* kTextLanguageKey = "Setting_Language_Key";
    static void SetPanelOpen(engine::Component* panel, bool open);
    static bool IsPanelOpen(engine::Component* panel);
};
