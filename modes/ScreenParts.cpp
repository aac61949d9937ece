/*
 * Builds the interface of the screens around a match in code, without a prepared layout. Small
 * factories create one named child object, put a widget on it and return that widget, so larger
 * ones can stack them into dialogs, the lives widget and the buy window. Taps are wired as data: a
 * button holds pairs of target object and method name, and dialogs are opened and closed by
 * sending "Open" and "Close" to the object that holds them. The few components here do per-frame
 * or drag work: placing hearts, refreshing the shortage text and moving a scrolled list.
 */
#include "modes/ScreenParts.h"

#include <engine/Animation.h>
#include <engine/Camera.h>

#include <algorithm>

#include "shop/BuyDiamondButton.h"
#include "shop/BuyDiamondWindow.h"
#include "shop/Heart.h"
#include "ui/Popup.h"
#include "ui/ShellLink.h"

namespace screen_parts {

// The position is local to the parent. A null parent is accepted: no parent transform is passed
// on, and the position is still applied as a local one.
GameObject* Object(GameObject* parent, const std::string& name, Vector3 pos) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->SetLocalPosition(pos);
    return go;
}

// The widget gets a child object of its own, which callers reach through gameObject() to add a
// collider or other components, or to hide it.
engine::UISprite* Sprite(GameObject* parent, const std::string& name, const std::string& sprite,
                         Vector3 pos, int width, int height, int depth) {
    auto* s = Object(parent, name, pos)->AddComponent<engine::UISprite>();
    s->spriteName = sprite;
    s->width = width;
    s->height = height;
    s->depth = depth;
    return s;
}

engine::UILabel* Label(GameObject* parent, const std::string& name, Vector3 pos,
                       const std::string& text, int depth, int fontSize) {
    auto* l = Object(parent, name, pos)->AddComponent<engine::UILabel>();
    l->text = text;
    l->depth = depth;
    l->fontSize = fontSize;
    return l;
}

// The sprite, the collider and the TouchMessage share one object, so hiding that object removes
// picture and tap together. Both `entries` and `scene` may be empty, and a caller can still fill
// sendObjects on the returned component afterwards, as LifeBuyButton does.
TouchMessage* Button(GameObject* parent, const std::string& name, const std::string& sprite,
                     Vector3 pos, std::vector<TouchMessage::SendObject> entries,
                     const std::string& scene, int width, int height) {
    // Depth 6 puts the button over a dialog's frame (0) and its usual text (2).
    GameObject* go = Sprite(parent, name, sprite, pos, width, height, 6)->gameObject();
    // The tap area follows the drawn size, so a caller that resizes the sprite later has to resize
    // the collider too.
    go->AddComponent<engine::BoxCollider>()->size = {static_cast<float>(width),
                                                     static_cast<float>(height), 0};
    auto* t = go->AddComponent<TouchMessage>();
    t->sendObjects = std::move(entries);
    t->nextSceneName = scene;
    return t;
}

// No target and no scene are wired here, so whoever switches the entry on also decides what a tap
// does. The object is returned rather than its TouchMessage because it is what gets switched.
GameObject* OfferWallEntry(GameObject* panel, Vector3 pos) {
    GameObject* go = Button(panel, "TapJoy", "bt_offer_wall", pos, {}, {}, 240, 56)->gameObject();
    go->SetActive(false);
    return go;
}

// The camera and the screen object are siblings under the root, so hiding the screen object leaves
// the camera running.
Screen ScreenRoot(const std::string& screenName) {
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<engine::UIRoot>();
    GameObject::Create("Camera", root->transform())->AddComponent<engine::Camera>();
    return {root, Object(root, screenName)};
}

// Two objects are made: a holder that stays active and carries the MessageWindow, and a panel
// under it that holds the visible parts. Only the panel is switched off, so the holder can take
// messages while the dialog is closed. Anything attached to the holder instead of the panel is not
// hidden with the window.
MessageWindow* Dialog(GameObject* parent, const std::string& name, int width, int height,
                      const std::string& titleJp, const std::string& titleEn, int depth) {
    GameObject* holder = Object(parent, name);
    GameObject* panel = Object(holder, "Window");
    panel->AddComponent<engine::UIPanel>()->depth = depth;
    Popup::Mark(panel);
    Sprite(panel, "Frame", "window_frame", {}, width, height, 0);
    auto* w = holder->AddComponent<MessageWindow>();
    w->window = panel;
    w->openTweenType = MessageWindow::TweenType::Scale;
    w->closeTweenType = MessageWindow::TweenType::Scale;
    // One language is enough to get a title. With both strings empty no label is made and
    // titleLabel stays unset, which BuyWindow relies on to place a title of its own.
    if (!titleJp.empty() || !titleEn.empty()) {
        // The title sits 40 units below the top edge, since the panel's origin is its centre: a
        // height of 380 gives y = 150. The label starts empty and the two strings are handed to
        // the window below.
        w->titleLabel =
            Label(panel, "Title", {0, static_cast<float>(height) / 2 - 40, 0}, {}, 2, 26);
        w->titleLabel->color = kInk;
        // One line across the window, shrunk where the words are longer.
        w->titleLabel->width = width - 60;
        w->titleLabel->height = 40;
        w->titleLabel->overflow = engine::UILabel::Overflow::ShrinkContent;
        w->titleJp = titleJp;
        w->titleEn = titleEn;
    }
    panel->SetActive(false);
    return w;
}

Heart* LivesWidget(GameObject* parent, Vector3 pos) {
    GameObject* go = Object(parent, "Heart", pos);
    auto* heart = go->AddComponent<Heart>();
    GameObject* hearts = Object(go, "Hearts");
    // The row component looks only at direct children of "Hearts", so the free sign, the purchase
    // drops and the particles beside it are never moved.
    hearts->AddComponent<HeartRow>();
    // The capitalised names of these two sprites do not match the lower-case prefixes that
    // HeartRow looks for, so they keep their place. The heart lies one depth above its frame.
    heart->heartFrame = Sprite(hearts, "HeartFrame", "life_frame", {}, 40, 40, 3);
    heart->heartBase = Sprite(hearts, "HeartBase", "life", {}, 40, 40, 4);
    heart->heartFree = Sprite(go, "HeartFree", "life_free", {0, 30, 0}, 40, 20, 5);
    heart->heartFree->gameObject()->SetActive(false);
    GameObject* drops = Object(go, "BuyHearts");
    // The drops are 44 apart, at x = 0, 44, 88, 132 and 176, matching HeartRow's default spacing,
    // so each drop lies over the heart place of the same number. Changing one spacing means
    // changing the other.
    for (int i = 0; i < 5; ++i) {
        auto* drop = Sprite(drops, "BuyHeart" + std::to_string(i + 1), "life",
                            {static_cast<float>(i) * 44, 0, 0}, 40, 40, 6);
        drop->gameObject()->SetActive(false);
        heart->buyHeartList.emplace_back(drop);
    }
    heart->heartParticle = Object(go, "HeartParticle")->AddComponent<engine::ParticleSystem>();
    heart->heartLoopParticle =
        Object(go, "HeartLoopParticle")->AddComponent<engine::ParticleSystem>();
    heart->buyHeartParticle =
        Object(go, "BuyHeartParticle")->AddComponent<engine::ParticleSystem>();
    GameObject* filter = Object(go, "AnimeFilter");
    filter->SetActive(false);
    heart->animeFilter = filter;
    return heart;
}

// Places are worked out from the names on every pass, so hearts added or renamed later fall into
// line without being registered. Another script's change to their x is overwritten; y and z are
// kept.
void HeartRow::LateUpdate() {
    // "heart_<k>" and "heart_frame_<k>" take place k; the animated copies keep theirs.
    for (engine::Transform* child : transform()->children()) {
        const std::string& n = child->gameObject()->name();
        std::string number;
        // The longer prefix has to be tested first: "heart_frame_2" also begins with "heart_", and
        // would then yield "frame_2", which is no number, and be skipped.
        if (n.rfind("heart_frame_", 0) == 0) {
            number = n.substr(12);
        } else if (n.rfind("heart_", 0) == 0) {
            number = n.substr(6);
        }
        // Only a pure number goes on to std::stoi, which throws on text it can't read. The empty
        // case needs its own test because an empty string contains no wrong character either.
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        Vector3 p = child->localPosition();
        // Places count from 1: "heart_3" goes to (3 - 1) * 44 = 88 with the default spacing.
        p.x = static_cast<float>(std::stoi(number) - 1) * spacing;
        child->SetLocalPosition(p);
    }
}

// Differs from FittedLabel in its fixed font size of 20, its extra line spacing and the text it
// can be given at once.
engine::UILabel* PageWords(GameObject* parent, const std::string& name, Vector3 pos, int width,
                           int height, int depth, const std::string& text) {
    engine::UILabel* l = Label(parent, name, pos, text, depth, 20);
    l->color = kInk;
    l->width = width;
    l->height = height;
    l->overflow = engine::UILabel::Overflow::ShrinkContent;
    l->spacingY = 4;
    return l;
}

engine::UILabel* FittedLabel(GameObject* parent, const std::string& name, Vector3 pos, int width,
                             int height, int fontSize, int depth) {
    engine::UILabel* l = Label(parent, name, pos, {}, depth, fontSize);
    l->width = width;
    l->height = height;
    l->overflow = engine::UILabel::Overflow::ShrinkContent;
    l->color = kInk;
    return l;
}

// The BuyDiamondWindow is added to the dialog's holder, beside its MessageWindow, so the yes
// button's "OnClick" and the no button's "Close" can both be sent to that one object.
BuyDiamondWindow* BuyWindow(GameObject* parent, int depth) {
    MessageWindow* dialog = Dialog(parent, "BuyDiamondWindow", 420, 380, {}, {}, depth);
    GameObject* panel = dialog->window.get();
    auto* w = dialog->gameObject()->AddComponent<BuyDiamondWindow>();
    w->window = dialog;
    // Made here because the dialog was given no titles; the height of 150 is the one Dialog would
    // have chosen for this window.
    w->title = Label(panel, "Title", {0, 150, 0}, {}, 2, 26);
    w->itemSprite = Sprite(panel, "ItemSprite", "life", {0, 80, 0}, 80, 80, 2);
    w->text = Label(panel, "Text", {0, 20, 0}, {}, 2, 18);
    w->text2 = Label(panel, "Text2", {0, -20, 0}, {}, 2, 20);
    w->diamondText = Label(panel, "DiamondText", {0, -60, 0}, {}, 2, 24);
    // Each text on one line across the window (two for the item's description), shrunk where
    // the words are longer.
    const int boxes[][2] = {{360, 40}, {380, 52}, {380, 30}, {200, 34}};
    int k = 0;
    // The labels are matched to `boxes` by position alone, so a label added or moved in this list
    // needs its box added or moved in the same way.
    for (engine::UILabel* l :
         {w->title.get(), w->text.get(), w->text2.get(), w->diamondText.get()}) {
        l->color = kInk;
        l->width = boxes[k][0];
        l->height = boxes[k][1];
        ++k;
    }
    GameObject* holder = dialog->gameObject();
    w->yesButton =
        Button(panel, "YesButton", "bt_yes", {-95, -130, 0}, {{holder, "OnClick"}}, {}, 170, 64)
            ->gameObject();
    Button(panel, "NoButton", "bt_no", {95, -130, 0}, {{holder, "Close"}}, {}, 170, 64);
    // Too few jewels: the window stays and a short message says why (this game has no
    // jewel shop to send the player to).
    MessageWindow* shortage = Dialog(holder, "JewelShortageWindow", 360, 220, {}, {}, depth + 10);
    // The shortage dialog hangs on the holder, not on the buy panel, so it does not depend on that
    // panel being shown. Its depth is 10 above the buy window's: 70 with the default of 60.
    GameObject* shortPanel = shortage->window.get();
    // The collider is larger than the 360 by 220 frame, so it also covers the area around the
    // message.
    shortPanel->AddComponent<engine::BoxCollider>()->size = {480, 800, 0};
    engine::UILabel* shortText = FittedLabel(shortPanel, "Text", {0, 30, 0}, 320, 80, 22);
    shortage->textMesh = shortText;
    Button(shortPanel, "OK", "bt_decision", {0, -60, 0}, {{shortage->gameObject(), "Close"}});
    auto* notice = shortage->gameObject()->AddComponent<JewelShortageText>();
    notice->label = shortText;
    // This object has no sprite and no collider. It serves as a carrier for a TouchMessage that
    // opens the shortage dialog, and the buy window reaches it through plusButton.
    GameObject* plus = Object(holder, "PlusButton");
    plus->AddComponent<TouchMessage>()->sendObjects = {{shortage->gameObject(), "Open"}};
    w->plusButton = plus;
    return w;
}

Vell::Android::Ad::AdController* AdSlot(GameObject* parent, const std::string& name,
                                        Vell::AdSetting setting,
                                        Vell::Android::Ad::AdController::AdType type, bool show,
                                        Vector3 pos) {
    // Made inactive so its settings are in place before it is first enabled.
    GameObject* go = Object(parent, name, pos);
    go->SetActive(false);
    auto* ad = go->AddComponent<Vell::Android::Ad::AdController>();
    ad->adSetting = setting;
    ad->adType = type;
    ad->show = show;
    ad->onEnable = false;
    go->SetActive(true);
    return ad;
}

BuyDiamondButton* LifeBuyButton(GameObject* parent, const std::string& name, Vector3 pos,
                                BuyDiamondWindow* window, GameObject* screen,
                                const std::string& handler) {
    // Built without targets, because the choice below depends on whether a screen was given.
    TouchMessage* t = Button(parent, name, "bt_plus", pos, {}, {}, 50, 50);
    auto* b = t->gameObject()->AddComponent<BuyDiamondButton>();
    b->itemType = shop::ItemType::LifeUp;
    b->buyDiamondWindow = window;
    // Exactly one side should open the window. With a screen, the tap goes to its handler and the
    // button's own click is turned off; without one, `handler` is ignored and onClickFlag keeps
    // its default.
    if (screen) {
        t->sendObjects = {{screen, handler}};
        b->onClickFlag = false;  // the screen's handler opens the window
    }
    return b;
}

// Written again on every update, so a change of language shows while the message is up. Text that
// other code puts into this label does not last.
void JewelShortageText::Update() {
    if (engine::UILabel* l = label.get())
        l->text = Language::IsJapanese(false) ? kJewelShortageJp : kJewelShortageEn;
}

void LayeredLabel(GameObject* parent, const std::string& name, Vector3 pos,
                  const std::vector<engine::Ref<engine::UILabel>*>& layers) {
    // Runs from the last layer to the first. Testing before the decrement lets the unsigned index
    // stop at 0 without wrapping, and an empty list creates nothing.
    for (size_t i = layers.size(); i-- > 0;) {
        float off = static_cast<float>(i);
        // Each layer goes one unit further right and down and one depth further back. With three
        // layers, the third is at (2, -2) with depth 8 and the first at (0, 0) with depth 10.
        auto* l = Label(parent, name + std::to_string(i + 1), pos + Vector3{off, -off, 0}, {},
                        static_cast<int>(10 - i), 24);
        // Only the shadows are blackened; the front label keeps its default colour for the caller
        // to set.
        if (i > 0) l->color = engine::Color::black();
        *layers[i] = l;
    }
}

// The handlers are registered by name so that engine messages can reach them; DragScroll calls
// OnDrag directly instead.
ScrollList::ScrollList() {
    Message("OnDrag", &ScrollList::OnDrag);
    Message("OnScroll", &ScrollList::OnScroll);
}

// The sign is turned because a larger `scroll` means further down the list: one step of +1 becomes
// ScrollBy(-60) and moves towards the top.
void ScrollList::OnScroll(const engine::Value& steps) {
    ScrollBy(-steps.AsFloat() * wheelStep);
}

// Only the vertical part counts. Dragging upwards gives a positive y, which raises the content and
// shows what lies below.
void ScrollList::OnDrag(const engine::Value& delta) {
    ScrollBy(delta.AsVector().y);
}

// Every movement of the list comes through here, which keeps `scroll` between 0 and the hidden
// height. A list shorter than its view has a hidden height of 0 and stays at the top.
void ScrollList::ScrollBy(float dy) {
    float maxScroll = std::max(contentHeight - viewHeight, 0.0f);
    float next = std::clamp(scroll + dy, 0.0f, maxScroll);
    if (engine::GameObject* c = content.get()) {
        Vector3 p = c->transform()->localPosition();
        // The content moves by the change that survived the clamp, not to an absolute height, so
        // its starting position is kept. With content 1000, view 600 and scroll 380, a drag of 50
        // ends at 400 and moves the content by 20.
        p.y += next - scroll;
        c->transform()->SetLocalPosition(p);
    }
    scroll = next;
}

DragScroll::DragScroll() {
    Message("OnDrag", &DragScroll::OnDrag);
}

// The delta is passed on unchanged, and a drag without a list is ignored.
void DragScroll::OnDrag(const engine::Value& delta) {
    if (ScrollList* l = list.get()) l->OnDrag(delta);
}

}  // namespace screen_parts
