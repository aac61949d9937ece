#pragma once
// How the table shows the cards of the trick: every play lies at the table's middle at one
// scale whoever played it, upright; the newest play, the one to beat, lies in front at full
// colour and the older plays of the trick lie dimmed behind it, each a little higher. Cards
// glide there from where their flight ended. It only draws: the match's state and events are
// those of the controller.
#include <engine/Math.h>
#include <engine/Object.h>

#include <vector>

class Card;
class GameManager;

class FieldView : public engine::Component {
public:
    engine::Ref<GameManager> gameManager;

    // In design units of the 480 x 800 picture.
    static constexpr float kCentreX = 0, kCentreY = 40;
    static constexpr float kScale = 0.7f;        // of a card's 70 x 100
    static constexpr float kSpread = 26;         // between the cards of one play
    static constexpr float kOlderStep = 24;      // each older play higher up
    static constexpr int kOlderShown = 3;        // plays further back lie under the third
    static constexpr float kOlderShade = 0.55f;  // colour of the older plays
    static constexpr int kFirstDepth = 20;       // under the seats' plates
    static constexpr int kLastDepth = 58;

    // Where a card of the trick belongs: its place in design units, and whether it is part of
    // the play to beat. `play` counts the trick's plays from 0; `index` the card in its play.
    struct Place {
        engine::Vector3 at;
        bool front;
    };
    static Place PlaceOf(int play, int plays, int index, int count);

    void LateUpdate() override;

    // The plays of the trick as the view took them apart, oldest first (for tests).
    const std::vector<std::vector<Card*>>& plays() const { return plays_; }

private:
    void Follow();
    // Moves a card one frame towards its place; false once it is there (the move changed
    // nothing).
    bool Glide(Card& card, const Place& place, float step) const;
    std::vector<Card*> seen_;
    std::vector<std::vector<Card*>> plays_;
    // A card that has come to rest at its place, with its placement then: it needs no move
    // while neither changes.
    struct Rest {
        Card* card;
        engine::Vector3 at;
        uint64_t stamp;
    };
    std::vector<Rest> resting_;
};
