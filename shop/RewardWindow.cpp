/*
 * Offers rewards for installing other apps and grants them once the server confirms. Start checks
 * whether the offer is switched on and asks for the status; if there are entries, outstanding
 * rewards are claimed together and granted through the template RewardBox. InitReward fetches the
 * app list, and BuildList turns it into rows whose button opens the store or claims the reward.
 * Both claim paths meet in RewardBox::Grant, which adds the jewels and records the app id in the
 * preferences. That id list is shared by rows and window and decides which rows still offer a
 * claim.
 */
#include "shop/RewardWindow.h"

#include <engine/Http.h>
#include <engine/Prefs.h>
#include <engine/Routine.h>
#include <engine/UrlOpener.h>

#include "lib/Global.h"
#include "lib/Vell/DownloadedPictures.h"
#include "net/Service.h"
#include "platform/android/DeviceData.h"
#include "shop/IdList.h"
#include "shop/ObjectState.h"
#include "shop/PlayerRecord.h"
#include "ui/ShellLink.h"

using Vellora::Components::Web::Json::JsonManager;
using Vellora::Components::Web::Json::JsonOperation;
using Vellora::Components::Web::Json::Operation;
using Vellora::Components::Web::Json::Service;
using Vellora::Components::Web::Json::URL;
using UserData = Vell::Android::UserData;

// Looks up an ad entry by id. While no function is set, Start treats the offer as switched off.
Vell::RunStatic<std::function<const answers::AdList::Ad*(int)>> RewardWindow::adFlag;

namespace {

// Follows the country code, not the language setting that a single row's claim uses for its
// message.
bool Jp() {
    return Global::country == "JP";
}

// Builds, binds and starts a request, then returns it for the caller to keep. It is already
// running when the caller stores it, so a callback that fires at once runs before the caller's
// member is set.
Operation RewardRequest(const char* path, const std::string& device, const std::string& package,
                        JsonOperation::Callback success, const engine::Component* owner,
                        JsonOperation::Callback failure = nullptr) {
    auto op = JsonManager::Create(URL::RewardOf(path), std::move(success), std::move(failure),
                                  nullptr, {"device_id", device, "package_name", package});
    if (op) {
        op->Bind(owner);
        op->Start();
    }
    return op;
}

// Sends the action without keeping the request or handling an answer, so nothing else waits for
// it.
void ReportAction(int appId, const char* category) {
    Service::Send(URL::insertUserAction,
                  {"device_id", Global::deviceId, "action_state01", std::to_string(appId),
                   "action_category", category, "app_ver", "2"});
}

}  // namespace

// ---- RewardBox ----

RewardBox::RewardBox() {
    // BuildList puts these names into a row's touch message as text, so both places have to keep
    // the same spelling.
    Message("GoMarket", &RewardBox::GoMarket);
    Message("GetReword", &RewardBox::GetReword);
}

// Turns the server's push type into an index for the text tables: 1 gives 0, 2 gives 1, and a
// higher type such as 5 also gives 1. Zero and negative types give none.
std::optional<int> RewardBox::RewardIndex(int pushType) {
    if (pushType < 1) return std::nullopt;
    return pushType > 2 ? 1 : pushType - 1;
}

bool RewardBox::SafeMarketUrl(const std::string& url) {
    return url.rfind("market://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// The window closes and the action is reported even when the link was refused.
void RewardBox::GoMarket() {
    if (SafeMarketUrl(market_URL))
        engine::UrlOpener::Open(market_URL);
    else
        Debug::Log("store link refused: not a store or https link");
    if (auto* w = window.get()) w->SetOpenFlag(false);
    ReportAction(app_id, "10000");
}

void RewardBox::GetReword() {
    if (RewardWindow::Claimed().count(app_id)) return;  // granted before
    // Names the row's own app as the package, where the window's requests name this app.
    operation = RewardRequest(
        URL::submit_reward, UserData::DeviceId(), package_name,
        [this](JsonOperation& op) { RewordSuccess(op); }, this);
}

// Shared by both claim paths. The kind is checked before anything changes, so a false result means
// no jewels, no claimed id and no message.
bool RewardBox::Grant(int pushType, int appId, bool japanese) {
    const std::optional<int> k = RewardIndex(pushType);
    if (!k) return false;  // a kind this version does not know: nothing granted
    if (auto* l = massageWindowTitle.get())
        l->text = japanese ? MessageTitle_jp[*k] : MessageTitle_en[*k];
    if (auto* l = massageWindowLabel.get())
        l->text = japanese ? MessageLabel_jp[*k] : MessageLabel_en[*k];
    if (auto* s = massageWindowSprite.get()) s->spriteName = MessageSpriteName[*k];
    // Index 1 (push type 2 and above) gives 5 jewels, index 0 (push type 1) gives 3.
    if (auto* d = PlayerRecord()) d->diamondPoint += *k == 1 ? 5 : 3;
    // The server has marked the reward as handed out: the grant is stored at once.
    RewardWindow::MarkClaimed(appId);
    SavePlayerRecord();
    if (auto* w = massageWindow.get()) w->SetOpenFlag(true);
    return true;
}

// Handles a claim made from one row, using that row's own type and id. A refused grant is neither
// reported nor counted.
void RewardBox::RewordSuccess(JsonOperation&) {
    if (!Grant(push_type, app_id, Language::IsJapanese(false))) return;
    ReportAction(app_id, "10001");
    SetRewardCount();
    // Last: the rebuild discards this row.
    if (auto* w = rewardWindow.get()) w->BuildList();
}

// Called on the template box for each entry of the joint claim, so type and id come as arguments
// instead of from the members. No rebuild follows, as no row asked for it.
void RewardBox::RewordSuccess(int pushType, int appId) {
    if (!Grant(pushType, appId, Jp())) return;
    ReportAction(appId, "10001");
    SetRewardCount();
}

// Counts one grant, starting from 0 when the key is missing, and stores the total before sending
// it. The server receives the whole total, not the increase.
void RewardBox::SetRewardCount() {
    const int count = engine::Prefs::GetInt(RewardCountKey, 0) + 1;
    engine::Prefs::SetInt(RewardCountKey, count);
    engine::Prefs::Save();
    Service::Send(URL::updateUserStatus, {"country_code", Global::country, "device_id",
                                          Global::deviceId, "user_state06", std::to_string(count)});
}

// ---- RewardWindow ----

RewardWindow::RewardWindow() {
    Message("InitReward", &RewardWindow::InitReward);
}

// Falls back to the MAC address only when the device id is empty.
std::string RewardWindow::DeviceIdOrMac() {
    std::string id = UserData::DeviceId();
    return id.empty() ? UserData::MacAddress() : id;
}

// Switches the feature on or off before any request. A missing entry, or a percentage below 100
// such as 99, hides the buttons, deactivates the object and sends nothing.
void RewardWindow::Start() {
    const answers::AdList::Ad* ad = *adFlag ? (*adFlag)(kAdFlagId) : nullptr;
    const bool offered = ad && ad->percentage >= 100;
    // In Japan the texts already set in the scene stay as they are.
    if (!Jp()) {
        if (auto* l = title.get()) l->text = "How to get";
        if (auto* l = description.get())
            l->text =
                "After starting application first time,\npress the Get button on this page\nto "
                "receive reward.\nIt takes few minutes to reflect reward in game.";
    }
    SetZeroText(false);
    for (auto& b : rewardButtonList) SetActiveIf(b.get(), offered);
    if (!offered) {
        gameObject()->SetActive(false);
        return;
    }
    newoperation = RewardRequest(
        URL::check_new_status, DeviceIdOrMac(), UserData::PackageName(),
        [this](JsonOperation& op) { NewFlgSuccess(op); }, this);
}

// An unreadable answer changes nothing, while a list size of 0 or less deactivates the object.
// Only a positive size goes on to claim outstanding rewards.
void RewardWindow::NewFlgSuccess(JsonOperation& op) {
    const answers::NewFlg* flag = op.GetJson<answers::NewFlg>();
    if (!flag) return;
    if (flag->list_size <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    // Kept apart from operation, so this claim does not disturb the check in RewardSuccess that
    // compares operation with the answering list request.
    submitreward = RewardRequest(
        URL::submit_reward_all, DeviceIdOrMac(), UserData::PackageName(),
        [this](JsonOperation& o) { RewardSuccess2(o); }, this);
    for (auto& l : newLogoList) SetActiveIf(l.get(), flag->status);
}

// Passes the rewards to the template box, whose message window is used for each entry. Later texts
// replace earlier ones.
void RewardWindow::RewardSuccess2(JsonOperation& op) {
    const answers::RewardFlg* flag = op.GetJson<answers::RewardFlg>();
    RewardBox* box = rewardBox.get();
    if (!flag || !flag->reward_list || !box) return;
    for (const auto& r : *flag->reward_list) box->RewordSuccess(r.push_type, r.app_id);
}

void RewardWindow::InitReward() {
    operation = RewardRequest(
        URL::get_appli_list, DeviceIdOrMac(), UserData::PackageName(),
        [this](JsonOperation& op) { RewardSuccess(op); }, this,
        // A list that does not come (a request without a server fails at once, before it is
        // kept) opens the window with the word that the server could not be reached.
        [this](JsonOperation&) {
            rewardList.reset();
            SetZeroText(true);
            BuildList();
        });
}

// Only chooses the wording; BuildList decides whether rewardBoxZero is visible.
void RewardWindow::SetZeroText(bool unreachable) {
    engine::UILabel* l = rewardZerotext.get();
    if (!l) return;
    const bool jp = Jp();
    if (unreachable)
        l->text =
            jp ? "通信に失敗しました。\nサーバーに接続できません。" : "Could not reach the server.";
    else
        l->text =
            jp ? "現在利用できるアプリはありません。" : "Currently no application can use this.";
}

void RewardWindow::RewardSuccess(JsonOperation& op) {
    if (operation.get() != &op) return;  // an older list request
    const answers::RewardList* list = op.GetJson<answers::RewardList>();
    // An unreadable answer leaves no list, which BuildList shows with the text for no available
    // apps, not the one for an unreachable server.
    rewardList = list ? std::optional<answers::RewardList>(*list) : std::nullopt;
    SetZeroText(false);
    BuildList();
}

// Rebuilds all rows from the stored rewardList without a new request, which is why a claim can
// call it to refresh the buttons.
void RewardWindow::BuildList() {
    RewardBox* base = rewardBox.get();
    // The template is hidden between builds; switching it on first makes the clones start active.
    if (base) base->gameObject()->SetActive(true);
    for (auto& r : rewardBoxList)
        if (auto* row = r.get()) engine::Object::Destroy(row->gameObject());
    rewardBoxList.clear();
    // Both exits need these steps: hide the template again, open the window and switch on its
    // camera.
    auto finish = [&] {
        if (base) base->gameObject()->SetActive(false);
        if (auto* w = rewardWindow.get()) w->SetOpenFlag(true);
        SetActiveIf(uiCamera.get(), true);
    };
    // A missing template is treated like an empty list, because no row can be cloned.
    if (!rewardList || !rewardList->app_list || rewardList->app_list->empty() || !base) {
        SetActiveIf(rewardBoxZero.get(), true);
        finish();
        return;
    }
    SetActiveIf(rewardBoxZero.get(), false);
    const bool jp = Jp();
    const std::set<int> claimed = Claimed();
    engine::Transform* tb = base->transform();
    int i = 0;
    for (const auto& app : *rewardList->app_list) {
        engine::GameObject* go = engine::GameObject::Instantiate(base->gameObject(), tb->parent());
        go->transform()->SetLocalScale(tb->localScale());
        // Rows are stacked 100 units apart from the template's position: row 0 lies on it and row
        // 2 is 200 lower.
        go->transform()->SetLocalPosition({0, tb->localPosition().y - 100.0f * i, 0});
        auto* row = go->GetComponent<RewardBox>();
        // Gives the row its way back to this window, so that a successful claim can rebuild the
        // list.
        row->rewardWindow = this;
        if (auto* l = row->name.get()) l->text = (jp ? app.name_jp : app.name_en).value_or("");
        if (auto* l = row->description.get())
            l->text = (jp ? app.desc_jp : app.desc_en).value_or("");
        const std::string installed = app.install_date.value_or("");
        if (auto* l = row->install_Data.get()) l->text = installed;
        row->package_name = app.pckg_name.value_or("");
        row->market_URL = app.market_url.value_or("");
        row->app_id = app.app_id;
        // Caps higher types at 2, so 5 becomes 2. Zero and negative values pass unchanged and have
        // no index below.
        row->push_type = std::min(app.push_type, 2);
        const std::optional<int> k = RewardBox::RewardIndex(row->push_type);
        // Points the first send slot at this clone and the given method, creating the slot if the
        // list is empty.
        auto method = [&](const char* m) {
            if (auto* t = row->touchMessage.get()) {
                if (t->sendObjects.empty()) t->sendObjects.emplace_back();
                t->sendObjects[0] = TouchMessage::SendObject(go, m);
            }
        };
        auto text = [](engine::Ref<engine::UILabel>& l, const std::string& s) {
            if (auto* label = l.get()) label->text = s;
        };
        // A row whose reward was granted offers no button at all (an empty box said nothing).
        const bool granted = !installed.empty() && (claimed.count(app.app_id) || !k);
        if (auto* t = row->touchMessage.get()) t->gameObject()->SetActive(!granted);
        // An empty install date means the app is not installed yet, so the button leads to the
        // store and the reward is announced. An installed app offers "Get" only if its id is
        // unclaimed and its kind is known.
        if (installed.empty()) {
            method("GoMarket");
            text(row->rewardTitleLabel,
                 k ? (jp ? RewardBox::RewardTitle_jp[*k] : RewardBox::RewardTitle_en[*k]) : "");
            text(row->rewardNumLabel,
                 k ? (jp ? RewardBox::RewardLabel_jp[*k] : RewardBox::RewardLabel_en[*k]) : "");
            text(row->buttonTitle, "");
        } else if (claimed.count(app.app_id) || !k) {
            // Granted already (or a kind this version cannot grant): no claim is offered.
            method("");
            text(row->buttonTitle, "");
            text(row->rewardTitleLabel, "");
            text(row->rewardNumLabel, "");
        } else {
            method("GetReword");
            text(row->buttonTitle, "Get");
            text(row->rewardTitleLabel, "");
            text(row->rewardNumLabel, "");
        }
        GetIcon(app.icon_path.value_or(""), row->renderer.get());
        rewardBoxList.emplace_back(row);
        ++i;
    }
    finish();
}

// Names the texture after the address before loading starts. The picture is later stored under
// that address, so the row need not be touched again.
void RewardWindow::GetIcon(const std::string& url, engine::UITexture* target) {
    if (url.empty() || !target) return;
    // The generic app badge until the picture has arrived (and when it does not decode).
    target->textureName = Vell::DownloadedPictures::NameOf(url);
    // A rebuild may destroy the row during the download, so the coroutine holds a Ref it can test
    // instead of the raw pointer.
    engine::Ref<engine::UITexture> renderer(target);
    engine::HttpOptions options;
    options.maxAnswerBytes = kMaxIconBytes;
    auto web = engine::HttpClient::Current().Get(url, options);
    // The lambda takes its data as parameters, not captures. Parameters are copied into the
    // coroutine's frame, while captures would vanish with the temporary lambda after the first
    // suspension.
    StartCoroutine([](std::shared_ptr<engine::HttpRequest> req, engine::Ref<engine::UITexture> r,
                      std::string address) -> engine::Routine {
        while (!req->isDone()) co_await engine::NextFrame();
        if (!req->error().empty() || !r.get()) co_return;  // the row is gone, or no icon
        // Decoded once, away from the frame, and kept under the name the row already shows.
        auto decoding = Vell::DownloadedPictures::DecodeInBackground(req->text());
        while (!decoding->done()) co_await engine::NextFrame();
        Vell::DownloadedPictures::Put(address, decoding->picture());
    }(web, renderer, url));
}

// Keeps the camera on only while the list window or the message window is both active and open, so
// it goes off without a separate closing step.
void RewardWindow::Update() {
    const bool open = (rewardWindow.get() && rewardWindow->gameObject()->activeInHierarchy() &&
                       rewardWindow->openFlag()) ||
                      (messageWindow.get() && messageWindow->gameObject()->activeInHierarchy() &&
                       messageWindow->openFlag());
    SetActiveIf(uiCamera.get(), open);
}

// Reads the preferences on every call, so rows and window see a new claim at once. A missing text
// gives an empty set.
std::set<int> RewardWindow::Claimed() {
    return shop::ParseIdList(engine::Prefs::GetString(claimedKey));
}

void RewardWindow::MarkClaimed(int appId) {
    std::set<int> ids = Claimed();
    // An id already in the set needs no write. A new one is put in numeric order: "3,12" with 7
    // becomes "3,7,12".
    if (!ids.insert(appId).second) return;
    const std::string text = shop::FormatIdList(ids);
    engine::Prefs::SetString(claimedKey, text);
    engine::Prefs::Save();
}
