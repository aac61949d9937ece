#include "shop/BuyDiamondWindow.h"

#include "lib/Debug.h"
#include "shop/PlayerRecord.h"
#include "ui/ShellLink.h"
#include "ui/TouchMessage.h"

namespace {
constexpr int kBuyItemSound = 1;  // MainManager.SoundType.BuyItem
}

BuyDiamondWindow::BuyDiamondWindow() {
    Message("Open", &BuyDiamondWindow::Open);
    Message("Close", &BuyDiamondWindow::Close);
    Message("BuyStart", &BuyDiamondWindow::BuyStart);
    Message("BuyStartDirectDiamond", &BuyDiamondWindow::BuyStartDirectDiamond);
    Message("OnClick", &BuyDiamondWindow::OnClick);
}

void BuyDiamondWindow::ShowTexts() {
    if (title) title->text = Language::Pick(titleJp, titleEn);
    if (text) text->text = Language::Pick(textJp, textEn);
    if (text2) text2->text = Language::IsJapanese(false) ? text2Jp : text2En;
    if (diamondText) diamondText->text = "x" + std::to_string(itemPrise);
}

void BuyDiamondWindow::SetyesButtonPosDefault() {
    if (yesButton && yesButtonPosDefault == engine::Vector3{})
        yesButtonPosDefault = yesButton->transform()->localPosition();
}

void BuyDiamondWindow::Open() {
    if (window) window->SetOpenFlag(true);
    ShowTexts();
    if (!faceBookButton || !yesButton) return;
    SetyesButtonPosDefault();
    if (faceBookFlag) {
        faceBookButton->SetActive(true);
        yesButton->transform()->SetLocalPosition(yesButtonPosDefault);
    } else {
        faceBookButton->SetActive(false);
        if (lineButton) lineButton->SetActive(false);
        yesButton->transform()->SetLocalPosition({0, yesButtonPosDefault.y, yesButtonPosDefault.z});
    }
}

void BuyDiamondWindow::Close() {
    if (window) window->SetOpenFlag(false);
}

void BuyDiamondWindow::Start() {
    ShowTexts();
    if (text) {
        std::string flat;
        for (char c : text->text)
            if (c != '\n') flat += c;
        text->text = flat;
    }
    SetyesButtonPosDefault();
}

void BuyDiamondWindow::Update() {
    if (facebookButtonLabel)
        facebookButtonLabel->text = Language::IsJapanese(true) ? "無料" : "Free";
}

void BuyDiamondWindow::OnClick() {
    if (directFlag) {
        BuyStartDirectDiamond();
    } else {
        BuyStart();
    }
}

bool BuyDiamondWindow::SpendJewels() {
    SaveData::Data* d = PlayerRecord();
    if (!d || d->diamondPoint < itemPrise) return false;
    d->diamondPoint -= itemPrise;
    // The lists may be rebuilt by a callback that opens another item: run copies.
    CallMethod::SendAll(std::vector<CallMethod>(buySccessMethodList));
    CallMethod::SendAll(std::vector<CallMethod>(buyCloseMethodList));
    if (window) window->SetOpenFlag(false);
    return true;
}

void BuyDiamondWindow::BuyStart() {
    if (directFlag) {
        BuyStartDirectDiamond();
        return;
    }
    Debug::Log("OnClickBuy");
    if (currency == shop::CurrencyType::Coin) {
        RunButtonEntries(coinButton.get());
    } else if (SpendJewels()) {
        ShellLink::PlaySound(kBuyItemSound);
    } else {
        RunButtonEntries(plusButton.get());
    }
}

void BuyDiamondWindow::BuyStartDirectDiamond() {
    Debug::Log("OnClickBuy");
    if (currency == shop::CurrencyType::Coin) {
        RunButtonEntries(coinButton.get());
    } else {
        SpendJewels();
    }
}

void BuyDiamondWindow::RunButtonEntries(engine::GameObject* button) {
    if (!button) return;
    auto* touch = button->GetComponent<TouchMessage>();
    if (!touch) return;
    for (const TouchMessage::SendObject& e :
         std::vector<TouchMessage::SendObject>(touch->sendObjects))
        if (engine::GameObject* target = e.sendObject.get())
            target->SendMessage(e.methodName, engine::Value(e.stringParam));
}
