/*
 * Turns queued input into UI messages and into state that can be polled. The Input calls that
 * report events just append to pendingInput; Runtime::ProcessInput drains that queue, updates the
 * pointer, finger and key state read by the Input getters, and passes pointer events to
 * UIEventSystem. That class finds the touched object with Raycast and sends it messages such as
 * OnPress, OnDrag and OnClick, which text fields and popup lists answer. The selected field and
 * the open list are held in the Runtime, and an enabled UIModal limits touches to its own subtree.
 */
#include <engine/Camera.h>
#include <engine/Runtime.h>
#include <engine/Widgets.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

UIPanel* UIWidget::panel() const {
    return gameObject()->GetComponentInParent<UIPanel>();
}

// The panel on the widget's own object counts too, then those on its ancestors up to the root: a
// colour alpha of 0.5 under panels of 0.5 and 1 gives 0.25.
float UIWidget::finalAlpha() const {
    float a = color.a;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<UIPanel>()) a *= p->alpha;
    return a;
}

// Gives the offset from the pivot to the lower left corner. Pivot values run row by row, three to
// a row from the top left, so 4 is the centre and a 100 by 40 widget gets {-50, -20}.
Vector2 UIWidget::pivotOffset() const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const int i = static_cast<int>(pivot);
    const float fx = (i % 3) * 0.5f;         // 0 left, .5 centre, 1 right
    const float fy = 1.0f - (i / 3) * 0.5f;  // 1 top, .5 middle, 0 bottom
    return {-w * fx, -h * fy};
}

// Removes colour tags of six or eight hex digits and the tags -, b, /b, i and /i, so
// "[FF0000]Hi[-]" becomes "Hi". Other bracketed text such as "[x]" stays.
std::string UILabel::StrippedText() const {
    if (!supportEncoding) return text;
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            size_t close = text.find(']', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool hex = (tag.size() == 6 || tag.size() == 8) &&
                           std::all_of(tag.begin(), tag.end(), ::isxdigit);
                if (hex || tag == "-" || tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Just one character is copied before looking again, so a tag straight after a stray
        // bracket is still found: "[[b]" leaves "[".
        out += text[i++];
    }
    return out;
}

void UIRoot::Awake() {
    // Makes manualHeight local units span 2 units of the parent space; with 720, each local unit
    // becomes 2/720. Zero or less leaves the scale at 1.
    const float s = manualHeight > 0 ? 2.0f / static_cast<float>(manualHeight) : 1;
    transform()->SetLocalScale({s, s, s});
}

bool BoxCollider::ContainsWorld(Vector3 world) const {
    // The test runs in the collider's own space, so its scale and rotation are taken into account.
    // Depth is ignored, and a point on the edge counts as inside.
    const Vector3 l = transform()->InverseTransformPoint(world);
    return std::fabs(l.x - center.x) <= size.x * 0.5f && std::fabs(l.y - center.y) <= size.y * 0.5f;
}

namespace {

// Byte length of the first `n` code points of a UTF-8 text.
size_t PrefixBytes(const std::string& s, int n) {
    // Each pass takes one lead byte and then its continuation bytes (binary 10xxxxxx), so a
    // two-byte character followed by "a" gives 2 for n = 1 and 3 for n = 2.
    size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

}  // namespace

UIInput::UIInput() {
    Message("OnClick", &UIInput::OnClick);
}

int UIInput::Length(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The limit counts code points, not bytes, and a limit of zero or less means none.
void UIInput::SetValue(const std::string& v) {
    value = v;
    // Cut at a character boundary, never inside one.
    if (characterLimit > 0 && Length(value) > characterLimit)
        value.resize(PrefixBytes(value, characterLimit));
    UpdateLabel();
}

void UIInput::UpdateLabel() {
    auto* l = label.get();
    if (!l) return;
    l->supportEncoding = false;  // typed text is shown as typed
    // The default text shows only while the field is unselected and has neither typed nor composed
    // text; selecting an empty field blanks it.
    const bool placeholder = value.empty() && composition.empty() && !selected;
    l->text = placeholder ? defaultText : value + composition;
    l->color = placeholder ? defaultColor : textColor;
}

// The Runtime holds the field as a plain Component, hence the cast. The field's own selected flag
// must agree as well, or the result is null.
UIInput* UIInput::Selected() {
    auto* in = dynamic_cast<UIInput*>(Runtime::Current().selectedInput.get());
    return in && in->selected ? in : nullptr;
}

void UIInput::Select(bool on) {
    Runtime& rt = Runtime::Current();
    if (on) {
        // The former field must be looked up before selectedInput is overwritten, since Selected
        // reads that reference. Without this step its own selected flag would stay set.
        if (UIInput* other = Selected(); other && other != this) other->Select(false);
        rt.selectedInput = Ref<Component>(this);
    } else if (rt.selectedInput.get() == this) {
        rt.selectedInput.reset();
    }
    selected = on;
    // Unfinished composition is dropped, not added to value, both on selecting and on deselecting.
    composition.clear();
    UpdateLabel();
}

void UIInput::Insert(const std::string& utf8) {
    // Final text takes the place of whatever was being composed, so the composition goes before
    // the label is rebuilt.
    composition.clear();
    SetValue(value + utf8);
}

// Steps back over continuation bytes to the lead byte, so one whole code point goes even when it
// takes several bytes.
void UIInput::Backspace() {
    if (value.empty()) return;
    size_t i = value.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) --i;
    value.resize(i);
    UpdateLabel();
}

// ---- popup list ----

namespace {

// One unfolded row of a popup list: a tap chooses its item.
class UIPopupRow : public Component {
public:
    Ref<UIPopupList> list;
    std::string item;
    UIPopupRow() { Message("OnClick", &UIPopupRow::OnClick); }
    void OnClick() {
        if (UIPopupList* l = list.get()) l->Select(item);
    }
};

}  // namespace

UIPopupList::UIPopupList() {
    Message("OnClick", &UIPopupList::OnClick);
}

bool UIPopupList::isOpen() {
    auto* l = dynamic_cast<UIPopupList*>(Runtime::Current().openPopupList.get());
    return l && l->shown();
}

void UIPopupList::OnClick() {
    if (shown())
        Close();
    else
        Show();
}

// Builds one child object per item below the list's collider and registers this list as the open
// one. Another list that is open gets closed first, so that no two stay unfolded together.
void UIPopupList::Show() {
    if (shown() || items.empty()) return;
    Runtime& rt = Runtime::Current();
    if (auto* other = dynamic_cast<UIPopupList*>(rt.openPopupList.get()); other && other != this)
        other->Close();
    // The row width is rowWidth if positive, else the width of the collider, else 200.
    int w = rowWidth;
    float top = 0;
    if (auto* box = gameObject()->GetComponent<BoxCollider>()) {
        if (w <= 0) w = static_cast<int>(box->size.x);
        top = box->center.y - box->size.y * 0.5f;
    }
    if (w <= 0) w = 200;
    GameObject* rows = GameObject::Create("PopupRows", transform());
    rows->AddComponent<UIPanel>()->depth = depth;
    for (size_t i = 0; i < items.size(); ++i) {
        GameObject* row = GameObject::Create("Row" + std::to_string(i + 1), rows->transform());
        // Rows hang down from the collider's lower edge, and y is a row's centre: with top at -20
        // and a rowHeight of 40 the first two rows sit at -40 and -80.
        const float y = top - rowHeight * (static_cast<float>(i) + 0.5f);
        row->transform()->SetLocalPosition({0, y, 0});
        auto* bg = row->AddComponent<UISprite>();
        bg->spriteName = rowSprite;
        bg->width = w;
        bg->height = rowHeight;
        GameObject* text = GameObject::Create("Label", row->transform());
        auto* label = text->AddComponent<UILabel>();
        label->text = items[i];
        // Items are shown literally, so brackets in an item are not read as tags.
        label->supportEncoding = false;
        label->fontSize = fontSize;
        label->color = rowTextColor;
        label->width = w - 16;
        label->height = rowHeight - 4;
        label->depth = 1;
        row->AddComponent<BoxCollider>()->size = {static_cast<float>(w),
                                                  static_cast<float>(rowHeight), 0};
        auto* r = row->AddComponent<UIPopupRow>();
        r->list = Ref<UIPopupList>(this);
        r->item = items[i];
    }
    rows_ = Ref<GameObject>(rows);
    rt.openPopupList = Ref<Component>(this);
}

void UIPopupList::Close() {
    // The pending check keeps the rows from being destroyed twice when something else has already
    // asked for it.
    if (GameObject* rows = rows_.get(); rows && !rows->IsDestroyPending()) {
        rows->SetActive(false);
        Object::Destroy(rows);
    }
    rows_.reset();
    Runtime& rt = Runtime::Current();
    // Clears the registration only if it is this list's, so closing one list does not unregister
    // another.
    if (rt.openPopupList.get() == this) rt.openPopupList.reset();
}

void UIPopupList::Select(const std::string& item) {
    // When a row calls this, item refers to a string inside that row, so it is copied before Close
    // destroys the rows.
    value = item;
    if (UILabel* l = textLabel.get()) l->text = item;
    Close();
}

// ---- events ----

Camera* UIEventSystem::currentCamera() const {
    return camera_.get();
}

namespace {

// Whether a world point lies outside the clip region of a panel above the collider.
bool Clipped(const BoxCollider& c, Vector3 world) {
    // The point must lie inside each soft-clipping panel from the collider's own object up to the
    // root, measured in that panel's local space. Failing one is enough to clip it.
    for (Transform* t = c.transform(); t; t = t->parent()) {
        auto* p = t->gameObject()->GetComponent<UIPanel>();
        if (!p || p->clipping != UIPanel::Clipping::SoftClip) continue;
        const Vector3 local = t->InverseTransformPoint(world);
        const Vector2 centre = p->clipCenter + p->clipOffset, half = p->clipSize * 0.5f;
        if (std::fabs(local.x - centre.x) > half.x || std::fabs(local.y - centre.y) > half.y)
            return true;
    }
    return false;
}

}  // namespace

namespace {

// Panel depth outweighs widget depth: depth 5 in a panel of depth 2 ranks 200005, above depth 900
// in a panel of depth 1 at 100900. This holds while widget depths differ by less than 100000. A
// widget without a panel counts as panel depth 0.
long RankOf(const UIWidget* w) {
    UIPanel* p = w->panel();
    return (p ? p->depth : 0) * 100000L + w->depth;
}

// The highest rank of the active widgets in a collider's subtree, leaving out the subtrees of
// colliders below it: a button inside a dialog is a target of its own, and its picture and
// caption do not lift the dialog's touch-swallowing panel over it.
void RankBelow(const Transform* t, long& rank, bool& ranked) {
    for (Transform* child : t->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        // Only an enabled collider ends the descent; a disabled one is no target, so its widgets
        // count for the collider above.
        if (auto* c = go->GetComponent<BoxCollider>(); c && c->enabled()) continue;
        if (auto* w = go->GetComponent<UIWidget>(); w && w->enabled()) {
            const long r = RankOf(w);
            // The ranked flag tells a first widget from none at all, because depths may be
            // negative and a rank of 0 is a valid result.
            if (!ranked || r > rank) rank = r;
            ranked = true;
        }
        RankBelow(child, rank, ranked);
    }
}

bool IsBelow(const GameObject* go, const GameObject* ancestor) {
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

}  // namespace

// ---- pop-ups ----

void UIModal::OnEnable() {
    // The growing counter gives the pop-up enabled last the highest number, which Top uses as its
    // final tie-break.
    upSince_ = ++Runtime::Current().ui().modalsUp_;
}

bool UIModal::Holds(const GameObject* go) const {
    return go && (go == gameObject() || IsBelow(go, gameObject()));
}

UIModal* UIModal::Top() {
    Runtime& rt = Runtime::Current();
    std::vector<UIModal*> up = rt.FindObjectsOfType<UIModal>();
    std::erase_if(up, [](const UIModal* m) { return !m->enabled(); });
    if (up.size() < 2) return up.empty() ? nullptr : up.front();
    const std::vector<Camera*> cams = Camera::DrawingOrder(rt.FindObjectsOfType<Camera>());
    Camera* fallback = Camera::main();
    auto drawn = [&](const UIModal* m) {
        Camera* c = Camera::DrawerOf(m->transform()->root(), cams, fallback);
        return std::find(cams.begin(), cams.end(), c) - cams.begin();
    };
    auto depth = [](const UIModal* m) {
        const UIPanel* p = m->gameObject()->GetComponentInParent<UIPanel>();
        return p ? p->depth : 0;
    };
    // Compares by camera order first, then nesting, then panel depth, then the time of enabling. A
    // pop-up inside another lies over it whatever their depths. Two on the same object hold each
    // other, so nesting does not decide and depth comes next.
    auto over = [&](const UIModal* a, const UIModal* b) {
        if (drawn(a) != drawn(b)) return drawn(a) > drawn(b);
        if (a->Holds(b->gameObject()) != b->Holds(a->gameObject()))
            return b->Holds(a->gameObject());
        if (depth(a) != depth(b)) return depth(a) > depth(b);
        return a->upSince_ > b->upSince_;
    };
    UIModal* top = up.front();
    for (UIModal* m : up)
        if (over(m, top)) top = m;
    return top;
}

// Escape goes to the topmost pop-up as OnBackKey and is hidden from the polled key state.
// backKeyTaken_ remembers this until the release, which is then taken too, even if the pop-up
// closed in between; a release whose press was not taken passes through.
bool UIEventSystem::TakesKey(KeyCode key, bool down) {
    if (key != KeyCode::Escape) return false;
    if (!down) return std::exchange(backKeyTaken_, false);
    UIModal* top = UIModal::Top();
    if (!top) return false;
    backKeyTaken_ = true;
    top->gameObject()->SendMessage("OnBackKey");
    return true;
}

GameObject* UIEventSystem::Raycast(Vector2 screen) const {
    // A collider is touched where it is drawn: only through the camera that draws it (the
    // renderer's rule), the cameras drawn last asked first.
    const std::vector<Camera*> cams = Camera::DrawingOrder(rt_.FindObjectsOfType<Camera>());
    Camera* fallback = Camera::main();
    struct Candidate {
        BoxCollider* collider;
        Camera* drawer;
    };
    std::vector<Candidate> candidates;
    // While a pop-up is up, only what lies inside it is there to touch.
    const UIModal* modal = UIModal::Top();
    for (BoxCollider* c : rt_.FindObjectsOfType<BoxCollider>())
        if (c->enabled() && (!modal || modal->Holds(c->gameObject())))
            candidates.push_back({c, Camera::DrawerOf(c->transform()->root(), cams, fallback)});
    // Cameras are asked from the last drawn backwards, and the first with a hit ends the search,
    // so ranks are compared only among colliders of one camera.
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Camera* cam = *it;
        if (!cam->uiEvents) continue;
        if (!cam->pixelRect().Contains(screen)) continue;
        const Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        GameObject* best = nullptr;
        long bestRank = 0;
        for (const Candidate& cand : candidates) {
            BoxCollider* c = cand.collider;
            if (cand.drawer != cam || !c->ContainsWorld(world) || Clipped(*c, world)) continue;
            // A collider ranks by the widget on its object, else by the highest of the
            // widgets below it that no nearer collider owns (a card's picture sits on a
            // child of its collider).
            long rank = 0;
            bool ranked = false;
            if (auto* w = c->gameObject()->GetComponent<UIWidget>()) {
                rank = RankOf(w);
                ranked = true;
            } else {
                RankBelow(c->transform(), rank, ranked);
            }
            if (!ranked)
                if (auto* p = c->gameObject()->GetComponentInParent<UIPanel>())
                    rank = p->depth * 100000L;
            // A collider inside another lies over it (the buttons of a dialog whose panel
            // swallows the touches around them); else the higher rank wins, and of two at
            // the same rank the later one.
            const bool over = !best || IsBelow(c->gameObject(), best) ||
                              (!IsBelow(best, c->gameObject()) && rank >= bestRank);
            if (over) {
                best = c->gameObject();
                bestRank = rank;
            }
        }
        if (best) {
            // Remembers the camera of the latest hit for currentCamera. A miss leaves the earlier
            // one in place.
            const_cast<UIEventSystem*>(this)->camera_ = Ref<Camera>(cam);
            return best;
        }
    }
    return nullptr;
}

void UIEventSystem::OnPointerDown(Vector2 screen) {
    last_ = pressPos_ = screen;
    dragging_ = false;
    GameObject* hit = Raycast(screen);
    // The pressed object is stored before the message goes out and receives the drag and release
    // messages until pointer up, wherever the pointer moves.
    pressed_ = Ref<GameObject>(hit);
    hovered_ = Ref<GameObject>(hit);
    if (hit) hit->SendMessage("OnPress", true);
}

void UIEventSystem::OnPointerMove(Vector2 screen) {
    const Vector2 delta = screen - last_;
    last_ = screen;
    GameObject* p = pressed_.get();
    if (!p) {
        hovered_ = Ref<GameObject>(Raycast(screen));
        return;
    }
    // Once the threshold is passed the drag lasts until release, even if the pointer returns to
    // the press point. OnDrag carries the movement since the last event, not since the press.
    if (!dragging_ && (screen - pressPos_).magnitude() > dragThreshold) {
        dragging_ = true;
        p->SendMessage("OnDragStart");
        // The OnDragStart handler may destroy the object, so the reference is tested again before
        // p is used.
        if (!pressed_) return;
    }
    if (dragging_) p->SendMessage("OnDrag", Vector3{delta.x, delta.y, 0});
}

void UIEventSystem::OnPointerUp(Vector2 screen) {
    last_ = screen;
    GameObject* p = pressed_.get();
    GameObject* under = Raycast(screen);
    if (p) {
        // Handlers may destroy the pressed object, so keep is tested again after each message sent
        // to it. A release after a drag sends OnDragEnd and perhaps OnDrop, never OnClick; a click
        // needs the same object under the pointer and a movement within clickThreshold.
        Ref<GameObject> keep(p);
        p->SendMessage("OnPress", false);
        if (dragging_) {
            if (keep) keep->SendMessage("OnDragEnd");
            if (under && under != keep.get()) under->SendMessage("OnDrop", keep.get());
        } else if (keep && under == keep.get() &&
                   (screen - pressPos_).magnitude() <= clickThreshold) {
            keep->SendMessage("OnClick");
        }
    }
    pressed_.reset();
    hovered_ = Ref<GameObject>(under);
    dragging_ = false;
}

void UIEventSystem::OnWheel(Vector2 screen, float amount) {
    // The message climbs from the touched object towards the root until SendMessage returns true,
    // so a list can scroll while the pointer is over one of its rows.
    for (GameObject* go = Raycast(screen); go;) {
        if (go->SendMessage("OnScroll", amount)) return;
        Transform* up = go->transform()->parent();
        go = up ? up->gameObject() : nullptr;
    }
}

// ---- input step and facade ----

void Runtime::ProcessInput() {
    pointer.down = pointer.up = pointer.moved = false;
    pinch = 0;
    // Per-step state is cleared before new events apply. Key states are 2 for pressed in this
    // step, 1 for held and 3 for released; a released key stays for one step so that GetKeyUp can
    // see it, then is erased.
    for (auto& [id, f] : fingers) f.phase = static_cast<int>(TouchPhase::Stationary);
    for (auto it = keys.begin(); it != keys.end();) {
        if (it->second == 3) {
            it = keys.erase(it);
        } else {
            it->second = 1;
            ++it;
        }
    }
    // The queue is moved out first, so events that handlers add wait for the next step and do not
    // disturb this loop.
    auto events = std::move(pendingInput);
    pendingInput.clear();
    for (auto& e : events) {
        switch (e.kind) {
            case InputEvent::PointerDown:
                pointer.position = {e.pos.x, e.pos.y, 0};
                pointer.held = pointer.down = true;
                ui_->OnPointerDown(e.pos);
                break;
            case InputEvent::PointerMove:
                if (pointer.held && !pointer.down) pointer.moved = true;
                pointer.position = {e.pos.x, e.pos.y, 0};
                ui_->OnPointerMove(e.pos);
                break;
            case InputEvent::PointerUp:
                pointer.position = {e.pos.x, e.pos.y, 0};
                pointer.held = false;
                pointer.up = true;
                ui_->OnPointerUp(e.pos);
                break;
            case InputEvent::Wheel:
                ui_->OnWheel(e.pos, e.amount);
                break;
            case InputEvent::FingerDown:
                fingers[e.finger] = {{e.pos.x, e.pos.y, 0}, static_cast<int>(TouchPhase::Began)};
                break;
            case InputEvent::FingerMove:
                if (auto it = fingers.find(e.finger); it != fingers.end()) {
                    it->second.position = {e.pos.x, e.pos.y, 0};
                    // A finger that lands and moves in the same step still reports Began, so its
                    // start is not missed.
                    if (it->second.phase != static_cast<int>(TouchPhase::Began))
                        it->second.phase = static_cast<int>(TouchPhase::Moved);
                }
                break;
            case InputEvent::FingerUp:
                fingers.erase(e.finger);
                break;
            case InputEvent::Pinch:
                pinch += e.amount;
                break;
            case InputEvent::KeyDown:
                // A key taken by a pop-up never enters keys and does not reach the selected text
                // field.
                if (ui_->TakesKey(e.key, true)) break;
                keys[e.key] = 2;
                if (UIInput* in = UIInput::Selected()) {
                    if (e.key == KeyCode::Backspace) in->Backspace();
                    if (e.key == KeyCode::Return) in->Select(false);
                }
                break;
            case InputEvent::KeyUp:
                if (ui_->TakesKey(e.key, false)) break;
                keys[e.key] = 3;
                break;
            case InputEvent::Text:
                if (UIInput* in = UIInput::Selected()) in->Insert(e.text);
                break;
            case InputEvent::Compose:
                if (UIInput* in = UIInput::Selected()) {
                    // Composed text replaces the previous composition and appears after value, but
                    // joins value only when a Text event arrives.
                    in->composition = e.text;
                    in->UpdateLabel();
                }
                break;
        }
    }
}

Vector3 Input::mousePosition() {
    return Runtime::Current().pointer.position;
}
bool Input::GetMouseButton(int b) {
    return b == 0 && Runtime::Current().pointer.held;
}
bool Input::GetMouseButtonDown(int b) {
    return b == 0 && Runtime::Current().pointer.down;
}
bool Input::GetMouseButtonUp(int b) {
    return b == 0 && Runtime::Current().pointer.up;
}
int Input::touchCount() {
    Runtime& rt = Runtime::Current();
    return (rt.pointer.held ? 1 : 0) + static_cast<int>(rt.fingers.size());
}
// While held, the pointer is touch 0 and the fingers follow. With the pointer and two fingers down
// touchCount is 3, and index 1 drops to 0 and picks the first finger. An index past the end gives
// a default Touch.
Touch Input::GetTouch(int index) {
    Runtime& rt = Runtime::Current();
    if (rt.pointer.held) {
        if (index == 0)
            return {0, rt.pointer.position,
                    rt.pointer.down    ? TouchPhase::Began
                    : rt.pointer.moved ? TouchPhase::Moved
                                       : TouchPhase::Stationary};
        --index;
    }
    for (const auto& [id, f] : rt.fingers)
        if (index-- == 0) return {id, f.position, static_cast<TouchPhase>(f.phase)};
    return {};
}
float Input::pinchDelta() {
    return Runtime::Current().pinch;
}
void Input::FingerDown(int id, Vector2 p) {
    Runtime::InputEvent e{Runtime::InputEvent::FingerDown, p, KeyCode::None};
    e.finger = id;
    Runtime::Current().pendingInput.push_back(e);
}
void Input::FingerMove(int id, Vector2 p) {
    Runtime::InputEvent e{Runtime::InputEvent::FingerMove, p, KeyCode::None};
    e.finger = id;
    Runtime::Current().pendingInput.push_back(e);
}
void Input::FingerUp(int id) {
    Runtime::InputEvent e{Runtime::InputEvent::FingerUp, {}, KeyCode::None};
    e.finger = id;
    Runtime::Current().pendingInput.push_back(e);
}
void Input::Pinch(float pixels) {
    Runtime::Current().pendingInput.push_back(
        {Runtime::InputEvent::Pinch, {}, KeyCode::None, pixels});
}
bool Input::GetKey(KeyCode k) {
    auto& keys = Runtime::Current().keys;
    auto it = keys.find(k);
    // A key released in this step is still in the map with state 3, but no longer counts as held.
    return it != keys.end() && it->second != 3;
}
bool Input::GetKeyDown(KeyCode k) {
    auto& keys = Runtime::Current().keys;
    auto it = keys.find(k);
    return it != keys.end() && it->second == 2;
}
bool Input::GetKeyUp(KeyCode k) {
    auto& keys = Runtime::Current().keys;
    auto it = keys.find(k);
    return it != keys.end() && it->second == 3;
}
void Input::PointerDown(Vector2 p) {
    Runtime::Current().pendingInput.push_back({Runtime::InputEvent::PointerDown, p, KeyCode::None});
}
void Input::Wheel(Vector2 p, float amount) {
    Runtime::Current().pendingInput.push_back(
        {Runtime::InputEvent::Wheel, p, KeyCode::None, amount});
}
void Input::PointerMove(Vector2 p) {
    Runtime::Current().pendingInput.push_back({Runtime::InputEvent::PointerMove, p, KeyCode::None});
}
void Input::PointerUp(Vector2 p) {
    Runtime::Current().pendingInput.push_back({Runtime::InputEvent::PointerUp, p, KeyCode::None});
}
void Input::TypeText(const std::string& utf8) {
    Runtime::Current().pendingInput.push_back(
        {Runtime::InputEvent::Text, {}, KeyCode::None, 0, utf8});
}
void Input::Compose(const std::string& utf8) {
    Runtime::Current().pendingInput.push_back(
        {Runtime::InputEvent::Compose, {}, KeyCode::None, 0, utf8});
}
bool Input::textInputActive() {
    return UIInput::Selected() != nullptr;
}
// A repeated event for a key already down sets its state to 2 again, so GetKeyDown is true once
// more for that step.
void Input::KeyDown(KeyCode k) {
    Runtime::Current().pendingInput.push_back({Runtime::InputEvent::KeyDown, {}, k});
}
void Input::KeyUp(KeyCode k) {
    Runtime::Current().pendingInput.push_back({Runtime::InputEvent::KeyUp, {}, k});
}

}  // namespace engine
